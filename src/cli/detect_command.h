#pragma once

namespace CLI {
class App;
}

namespace tx {

class CliContext;

// `txctl detect`: finds the cable, runs the auto-detection operation and prints the cable
// identity, the module's versions, the page that serves it and the result message. Exit status 0
// on code 10, else the result code.
void registerDetectCommands(CLI::App& app, CliContext& ctx);

} // namespace tx

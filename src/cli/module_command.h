#pragma once

#include <functional>

#include "core/protocol/module_types.h"

namespace CLI {
class App;
}

namespace tx {

class CliContext;
class Session;

// The exchange of a txctl command, given the module type of the page it runs for.
using ModuleExchange = std::function<void(Session& session, const ModuleType& type)>;

// Adds "--page NN" (10, 20, 30, 40, 50 or 60) to a command; 0 stays when it is not given.
void addPageOption(CLI::App& command, int& page);

// Runs one module operation for a command the way the GUI runs it from a page: cable detection,
// then the operation frame (lock, open, handshake, hardware check, exchange, clean-up), then the
// result message printed and the exit status set (0 for 1..10, else the code). With --json the
// result joins what the exchange put into ctx.json, and that object is printed.
// `page` 0 means the page that serves the module the handshake finds; a module no page serves then
// ends in 31. Without a usable cable the command ends in 24 without opening anything.
void runModuleCommand(CliContext& ctx, int page, const ModuleExchange& exchange);

} // namespace tx

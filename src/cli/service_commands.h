#pragma once

namespace CLI {
class App;
}

namespace tx {

class CliContext;
struct BlockCommand;

// The service commands of txctl:
//   read eeprom  [--page NN] [-o FILE] [--repair]   the memory image (printed, or an .eNN file)
//   write eeprom [--page NN] -i FILE                an .eNN file into the module
//   voltage [--page NN] [--correct C --eeprom FILE] measure; put a correction into an .eNN file
//   reset   [--page NN]                             hardware reset
//   flash   [--page NN] FILE.bin                    firmware upload with progress
// --page defaults to the page that serves the module found by a handshake (the telemetry
// boot loader answers none: flash it with --page 10).
//
// registerServiceCommands adds voltage, reset and flash; read eeprom and write eeprom come through
// the shared read and write commands, which hand them to runEepromCommand.
void registerServiceCommands(CLI::App& app, CliContext& ctx);
void runEepromCommand(CliContext& ctx, const BlockCommand& command);

} // namespace tx

#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace tx {

class CliContext;

// The service commands of txctl:
//   read eeprom  [--page NN] [-o FILE] [--repair]   the memory image (printed, or an .eNN file)
//   write eeprom [--page NN] -i FILE                an .eNN file into the module
//   voltage [--page NN] [--correct C --eeprom FILE] measure; put a correction into an .eNN file
//   reset   [--page NN]                             hardware reset
//   flash   [--page NN] FILE.bin                    firmware upload with progress
// --page defaults to the page that serves the module found by a handshake (the telemetry
// boot loader answers none: flash it with --page 10).
// `read eeprom` and `write eeprom` come through the shared read/write commands, which call this.
void registerServiceCommands(CLI::App& app, CliContext& ctx);

// The memory image: read into `file` (printed when empty; `repair` repairs damaged oscillator
// copies), or written from `file`.
void runEepromCommand(CliContext& ctx, bool write, std::optional<int> page, const std::string& file,
                      bool repair);

} // namespace tx

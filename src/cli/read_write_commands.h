#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace tx {

class CliContext;

// One `txctl read|write WHAT [--page NN] [-o|-i FILE]` request.
struct BlockCommand {
    bool write = false;
    std::string what;        // config, program, basic, expert, eeprom
    std::optional<int> page; // default: the page serving the module found by a handshake
    std::string file;        // -o for a read (empty: print), -i for a write
    bool yes = false;        // answer Yes to a question the write asks (relay speed)
    bool repair = false;     // read eeprom: repair damaged oscillator copies
};

// `txctl read` and `txctl write`: resolve the page, then hand the request to the module type that
// serves it. Module types add their branch in runBlockCommand.
void registerReadWriteCommands(CLI::App& app, CliContext& ctx);

} // namespace tx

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

class Session;

// The part of one read or write request that a module type serves (see SwitchBlockCommand).
class BlockCommandHandler {
public:
    virtual ~BlockCommandHandler() = default;
    // Before the cable is used: output name checks, the input file and the write's checks. False
    // when the command has failed already (message printed; finish() sets the exit status).
    virtual bool prepare(int page) = 0;
    // Inside the operation frame, with a module of the page: the exchange and a read's output.
    virtual void exchange(Session& session) = 0;
    // After the operation: the exit status of a failure that was not the module's.
    virtual void finish() = 0;
};

// `txctl read` and `txctl write`: resolve the page, then hand the request to the module type that
// serves it. Module types add their branch in runBlockCommand.
void registerReadWriteCommands(CLI::App& app, CliContext& ctx);

} // namespace tx

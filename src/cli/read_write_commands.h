#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace CLI {
class App;
}

namespace tx {

class CliContext;
class IniFile;
struct BlockTable;
class Session;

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

// What a module type does with one request for its page: checks and files before the cable is
// used (false: the command has failed, the message printed), the exchange inside the operation
// frame, and the exit status of a failure that was not the module's.
class PageBlockCommand {
public:
    virtual ~PageBlockCommand() = default;
    virtual bool prepare(int page) = 0;
    virtual void exchange(Session& session) = 0;
    virtual void finish() = 0;
};

// The keys of `table` as `ini` holds them, for --json (bit fields' texts as strings).
nlohmann::json blockKeysJson(const IniFile& ini, const BlockTable& table);

// Keeps what a read got: without a file the INI text is printed (not with --json); a file is
// written by `saveOwn` when given (the page's own format; it returns the message of a failure),
// else as INI. A file that cannot be written prints its message and withdraws the success
// message; the exit status to set (3) is returned then.
using SaveOwnFormat = std::function<std::optional<std::string>()>;
std::optional<int> keepReadOutput(CliContext& ctx, Session& session, const std::string& file,
                                  const IniFile& ini, const SaveOwnFormat& saveOwn);

// `txctl read` and `txctl write`: resolve the page, then hand the request to the module type that
// serves it. Module types add their branch in runBlockCommand.
void registerReadWriteCommands(CLI::App& app, CliContext& ctx);

} // namespace tx

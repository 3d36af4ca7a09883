#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/read_write_commands.h"

namespace tx {

class CliContext;
class Session;
class Switch6BlockCommand;
struct ModuleType;
struct SwitchGeneration;

// `txctl read|write config|program` for switch pages 30, 40 and 50 (page 60's config, basic and
// expert are handed to Switch6BlockCommand). Files: ".ini" with the keys
// of the page's settings file (section "Configuration" or "Presets"), or the page's program file
// (".r30", ".r40", ".r50") for programs. A read without a file prints the INI text. The GUI's
// settings files are never touched.
class SwitchBlockCommand final : public PageBlockCommand {
public:
    SwitchBlockCommand(CliContext& ctx, const BlockCommand& command);
    ~SwitchBlockCommand() override;

    // Whether `what` on `page` is a switch block.
    static bool serves(int page, const std::string& what);

    // Before the cable is used: checks the output name of a read; reads the input file of a write
    // and makes the checks the write makes before it talks to the module. False when the command
    // has failed already (the message printed; finish() sets the exit status).
    bool prepare(int page) override;
    // Inside the operation frame, with a module of the page: the read or write exchange, then the
    // output of a read.
    void exchange(Session& session) override;
    // After the operation: the exit status of a failure that was not the module's.
    void finish() override;

private:
    struct Values;
    CliContext& ctx_;
    BlockCommand command_;
    const SwitchGeneration* g_ = nullptr;
    std::unique_ptr<Values> values_;
    std::unique_ptr<Switch6BlockCommand> gen6_;
    std::optional<int> exitStatus_;
};

} // namespace tx

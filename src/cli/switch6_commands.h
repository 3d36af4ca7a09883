#pragma once

#include <memory>
#include <optional>

#include "cli/read_write_commands.h"

namespace tx {

class CliContext;
class Session;

// `txctl read|write config|basic|expert` for the generation-6 page (60). Files: ".ini" with the
// keys of the page's settings file (section "Configuration", "Presets BASIC" or "Presets EXPERT"),
// or the table files ".r6b" (basic) and ".r6e" (expert). A read without a file prints the INI
// text. The GUI's settings files are never touched.
class Switch6BlockCommand {
public:
    Switch6BlockCommand(CliContext& ctx, const BlockCommand& command);
    ~Switch6BlockCommand();

    static bool serves(int page, const std::string& what);

    // As SwitchBlockCommand: prepare() before the cable (false: failed, message printed),
    // exchange() inside the operation frame, finish() for the exit status.
    bool prepare();
    void exchange(Session& session);
    void finish();

private:
    CliContext& ctx_;
    BlockCommand command_;
    struct Values;
    std::unique_ptr<Values> values_;
    std::optional<int> exitStatus_;
};

} // namespace tx

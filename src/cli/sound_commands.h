#pragma once

#include <optional>

#include "cli/read_write_commands.h"
#include "core/modules/switch_common/block_values.h"

namespace tx {

class CliContext;

// `txctl read|write config` for the sound page (20). Files: ".ini" with the keys of
// "halvo_v20.ini" (section "Configuration", the loop toggles as StillAroundHigh/StillAroundLow);
// a read without a file prints the INI text. The GUI's settings file is never touched.
class SoundConfigCommand : public PageBlockCommand {
public:
    SoundConfigCommand(CliContext& ctx, const BlockCommand& command);

    // Whether `what` on `page` is the sound configuration.
    static bool serves(int page, const std::string& what);

    bool prepare(int page) override;
    void exchange(Session& session) override;
    void finish() override;

private:
    CliContext& ctx_;
    BlockCommand command_;
    BlockValues config_;
    std::optional<int> exitStatus_;
};

} // namespace tx

#pragma once

#include <optional>

#include "cli/read_write_commands.h"
#include "core/modules/switch_common/block_values.h"

namespace CLI {
class App;
}

namespace tx {

class CliContext;

// `txctl read|write config` for the telemetry page (10). Files: ".ini" with the keys of
// "ostrel_v10.ini" (section "Configuration"); a read without a file prints the INI text. The
// GUI's settings file is never touched.
class TelemetryConfigCommand final : public PageBlockCommand {
public:
    TelemetryConfigCommand(CliContext& ctx, const BlockCommand& command);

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

// `txctl adc [--count N] [--altitude]`: the telemetry module's live analogue inputs, one line per
// reading (raw voltage count, voltage, raw current count, current, sensor temperature or altitude,
// pressure), until N readings or Ctrl-C.
void registerTelemetryCommands(CLI::App& app, CliContext& ctx);

} // namespace tx

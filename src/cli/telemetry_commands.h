#pragma once

#include "cli/config_block_command.h"

namespace CLI {
class App;
}

namespace tx {

class CliContext;

// The telemetry page's (10) configuration for `txctl read|write config`: ".ini" files with the
// keys of "ostrel_v10.ini" (section "Configuration").
const ConfigBlock& telemetryConfigBlock();

// `txctl adc [--count N] [--altitude]`: the telemetry module's live analogue inputs, one line per
// reading (raw voltage count, voltage, raw current count, current, sensor temperature or altitude,
// pressure), until N readings or Ctrl-C.
void registerTelemetryCommands(CLI::App& app, CliContext& ctx);

} // namespace tx

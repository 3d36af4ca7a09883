#pragma once

#include "cli/config_block_command.h"

namespace tx {

// The sound page's (20) configuration for `txctl read|write config`: ".ini" files with the keys of
// "halvo_v20.ini" (section "Configuration", the loop toggles as StillAroundHigh/StillAroundLow).
const ConfigBlock& soundConfigBlock();

} // namespace tx

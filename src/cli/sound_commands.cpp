/*
 * Builds, on first call, page 20's ConfigBlock for the read/write config commands: its table, an
 * INI loader, the switch write check, and the read and write exchanges.
 */
#include "cli/sound_commands.h"

#include "core/modules/sound/sound_operations.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/switch_operations.h"

namespace tx {

const ConfigBlock& soundConfigBlock() {
    static const ConfigBlock block{
        20,
        &kSoundConfig,
        [](const std::filesystem::path& file, BlockValues& v) { loadSoundSettings(file, v); },
        [](const BlockValues& v) { return checkSwitchConfigWrite(v).warning; },
        [](Session& s, BlockValues& v) { readSoundConfigExchange(s, v); },
        [](Session& s, BlockValues& v) { writeSoundConfigExchange(s, v, {}); },
    };
    return block;
}

} // namespace tx

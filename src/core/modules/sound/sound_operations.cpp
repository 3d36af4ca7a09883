/*
 * Runs the sound page's configuration exchanges on page 20 inside the shared switch operation
 * frame. A write first clamps the voltage threshold for the session's hardware and then sends the
 * block with variant A. A read normalises the acceleration only when the result code reports a
 * completed configuration read, while loading the settings file always normalises. The public
 * operations wrap each exchange in runOperation and return its code together with any settings
 * error.
 */
#include "core/modules/sound/sound_operations.h"

#include "core/modules/sound/sound_rules.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/settings/ini_file.h"

namespace tx {

namespace {
constexpr int kSoundPage = 20;
} // namespace

void loadSoundSettings(const std::filesystem::path& file, BlockValues& config) {
    config.load(IniFile::load(file));
    normaliseTypeOfGas(config);
}

std::optional<std::string> writeSoundConfigExchange(Session& s, BlockValues& config,
                                                    const std::filesystem::path& settingsFile) {
    config.set(snd::Voltage, soundVoltageForWrite(config.get(snd::Voltage), s.ModuleHwVersion));
    return writeConfigBlockExchange(s, kSoundPage, config, WriteVariant::A, settingsFile);
}

void readSoundConfigExchange(Session& s, BlockValues& config) {
    readConfigBlockExchange(s, kSoundPage, config);
    // Normalising only on kResultConfigRead leaves the values untouched after a failed read.
    if (s.ResultCode == kResultConfigRead) normaliseTypeOfGas(config);
}

SwitchOperationResult writeSoundConfig(Session& session, OperationHost& host, BlockValues& config,
                                       const std::filesystem::path& settingsFile) {
    SwitchOperationResult r = checkSwitchConfigWrite(config);
    // A check warning returns before any session activity, so nothing is sent to the module.
    if (r.warning) return r;
    OperationOptions o;
    o.page = kSoundPage;
    r.code = runOperation(session, host, o, [&](Session& s) {
        r.settingsError = writeSoundConfigExchange(s, config, settingsFile);
    });
    return r;
}

SwitchOperationResult readSoundConfig(Session& session, OperationHost& host, BlockValues& config) {
    SwitchOperationResult r;
    OperationOptions o;
    o.page = kSoundPage;
    r.code = runOperation(session, host, o, [&](Session& s) { readSoundConfigExchange(s, config); });
    return r;
}

} // namespace tx

#include "cli/sound_commands.h"

#include <filesystem>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "cli/switch_commands.h"
#include "core/modules/sound/sound_operations.h"
#include "core/modules/sound/sound_tables.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/settings/ini_file.h"

namespace tx {

SoundConfigCommand::SoundConfigCommand(CliContext& ctx, const BlockCommand& command)
    : ctx_(ctx), command_(command), config_(kSoundConfig) {}

bool SoundConfigCommand::serves(int page, const std::string& what) {
    return page == 20 && what == "config";
}

bool SoundConfigCommand::prepare(int) {
    auto fail = [&](const std::string& text, int status) {
        ctx_.err << consoleText(text) << '\n';
        exitStatus_ = status;
        return false;
    };
    if (!command_.write) {
        if (!command_.file.empty() && std::filesystem::path(command_.file).extension() != ".ini")
            return fail("txctl: page 20 reads its config into .ini files", kExitUsage);
        return true;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(command_.file, ec))
        return fail("txctl: file not found: " + command_.file, kExitFile);
    // Keys the file lacks take the settings defaults, as the GUI's start-up does.
    loadSoundSettings(command_.file, config_);
    const SwitchOperationResult check = checkSwitchConfigWrite(config_);
    if (check.warning) return fail(*check.warning, kExitFile);
    return true;
}

void SoundConfigCommand::exchange(Session& s) {
    if (command_.write) {
        writeSoundConfigExchange(s, config_, {});
        return;
    }
    readSoundConfigExchange(s, config_);
    if (!isSuccessCode(s.ResultCode)) return;
    IniFile ini;
    config_.store(ini);
    if (ctx_.options.json) ctx_.json["keys"] = blockKeysJson(ini, kSoundConfig);
    if (auto status = keepReadOutput(ctx_, s, command_.file, ini, {})) exitStatus_ = status;
}

void SoundConfigCommand::finish() {
    if (exitStatus_) ctx_.exitStatus = *exitStatus_;
}

} // namespace tx

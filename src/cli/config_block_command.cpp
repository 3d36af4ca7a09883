/*
 * Runs one read or write of a module's single configuration block. prepare() validates files
 * before the cable is touched, and exchange() talks to the module inside the operation frame.
 * finish() hands a recorded non-module failure to the context; exitStatus_ stays empty otherwise.
 */
#include "cli/config_block_command.h"

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/settings/ini_file.h"

namespace tx {

ConfigBlockCommand::ConfigBlockCommand(CliContext& ctx, const BlockCommand& command, const ConfigBlock& block)
    : ctx_(ctx), command_(command), block_(block), config_(*block.table) {}

bool ConfigBlockCommand::prepare(int) {
    auto fail = [&](const std::string& text, int status) {
        ctx_.err << consoleText(text) << '\n';
        exitStatus_ = status;
        return false;
    };
    // A read only checks that an output file, when one is given, ends in .ini; no file means the
    // INI text is printed.
    if (!command_.write) {
        if (!command_.file.empty() && std::filesystem::path(command_.file).extension() != ".ini")
            return fail("txctl: page " + std::to_string(block_.page) + " reads its config into .ini files",
                        kExitUsage);
        return true;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(command_.file, ec))
        return fail("txctl: file not found: " + command_.file, kExitFile);
    // The file's keys are loaded into config_, built from the block's table, and the block's check
    // may refuse them with its warning.
    block_.load(command_.file, config_);
    if (std::optional<std::string> warning = block_.check(config_)) return fail(*warning, kExitFile);
    return true;
}

void ConfigBlockCommand::exchange(Session& s) {
    if (command_.write) {
        block_.write(s, config_);
        return;
    }
    block_.read(s, config_);
    // A failed read keeps nothing, neither JSON keys nor a file.
    if (!isSuccessCode(s.ResultCode)) return;
    IniFile ini;
    config_.store(ini);
    if (ctx_.options.json) ctx_.json["keys"] = blockKeysJson(ini, *block_.table);
    if (auto status = keepReadOutput(ctx_, s, command_.file, ini, {})) exitStatus_ = status;
}

void ConfigBlockCommand::finish() {
    if (exitStatus_) ctx_.exitStatus = *exitStatus_;
}

} // namespace tx

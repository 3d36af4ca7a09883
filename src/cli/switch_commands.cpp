#include "cli/switch_commands.h"

#include <filesystem>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/program_file.h"
#include "core/modules/switch_common/switch_generation.h"
#include "core/modules/switch_common/switch_operations.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/settings/ini_file.h"

namespace tx {

namespace {

std::string extensionOf(const std::string& file) {
    return std::filesystem::path(file).extension().string();
}

// A program file of any switch generation; one of another generation is refused when opened.
bool isProgramFile(const std::string& file) {
    for (int page : {30, 40, 50})
        if (extensionOf(file) == switchGeneration(page)->programFile.extension) return true;
    return false;
}

nlohmann::json keysJson(const IniFile& ini, const BlockTable& table, const ProgramTable* program) {
    nlohmann::json keys = blockKeysJson(ini, table);
    if (program)
        for (int c = 1; c <= program->cellCount(); ++c) {
            const std::string key = "ChB" + std::to_string(c);
            keys[key] = ini.readInt(table.section, key, 0);
        }
    return keys;
}

} // namespace

nlohmann::json blockKeysJson(const IniFile& ini, const BlockTable& table) {
    nlohmann::json keys = nlohmann::json::object();
    for (const Field& f : table.fields) {
        if (f.key.empty()) continue;
        if (f.wire == Wire::Bit)
            keys[std::string(f.key)] = ini.readString(table.section, f.key, "");
        else
            keys[std::string(f.key)] = ini.readInt(table.section, f.key, f.settingsDefault);
    }
    return keys;
}

void putReadIni(CliContext& ctx, const std::string& file, const IniFile& ini, nlohmann::json keys, Session& s,
                std::optional<int>& exitStatus) {
    if (ctx.options.json) ctx.json["keys"] = std::move(keys);
    if (file.empty()) {
        if (!ctx.options.json) ctx.out << ini.text();
        return;
    }
    std::string error;
    if (ini.save(file, &error)) return;
    ctx.err << consoleText("txctl: " + error) << '\n';
    exitStatus = kExitFile;
    s.ResultCode = kResultNone;
}

struct SwitchBlockCommand::Values {
    BlockValues config;
    ProgramValues program;
    explicit Values(const SwitchGeneration& g) : config(g.config), program(g.program) {}
};

SwitchBlockCommand::SwitchBlockCommand(CliContext& ctx, const BlockCommand& command)
    : ctx_(ctx), command_(command) {}
SwitchBlockCommand::~SwitchBlockCommand() = default;

bool SwitchBlockCommand::serves(int page, const std::string& what) {
    return switchGeneration(page) && (what == "config" || what == "program");
}

bool SwitchBlockCommand::prepare(int page) {
    g_ = switchGeneration(page);
    values_ = std::make_unique<Values>(*g_);
    const bool program = command_.what == "program";
    auto fail = [&](const std::string& text, int status) {
        ctx_.err << consoleText(text) << '\n';
        exitStatus_ = status;
        return false;
    };
    if (!command_.write) {
        if (isProgramFile(command_.file) &&
            (!program || extensionOf(command_.file) != g_->programFile.extension))
            return fail("txctl: page " + std::to_string(page) + " reads its " + command_.what + " into .ini" +
                            (program ? " or " + std::string(g_->programFile.extension) : std::string()) +
                            " files",
                        kExitUsage);
        return true;
    }

    if (program && isProgramFile(command_.file)) {
        ProgramFileOpen opened =
            openProgramFile(g_->programFile, command_.file, toProgramFile(*g_, values_->program));
        if (!opened.ok) return fail(opened.message, kExitFile);
        applyProgramFile(*g_, opened.program, values_->program);
    } else {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(command_.file, ec))
            return fail("txctl: file not found: " + command_.file, kExitFile);
        // Keys the file lacks take the settings defaults, as the GUI's start-up does.
        IniFile ini = IniFile::load(command_.file);
        if (program)
            values_->program.load(ini);
        else
            values_->config.load(ini);
    }

    auto confirm = [&](std::string_view question) {
        if (!command_.yes)
            ctx_.err << consoleText(question) << "\ntxctl: not written; give --yes to write it anyway\n";
        return command_.yes;
    };
    const SwitchOperationResult check = program ? checkSwitchProgramWrite(*g_, values_->program, confirm)
                                                : checkSwitchConfigWrite(values_->config);
    if (check.warning) return fail(*check.warning, kExitFile);
    if (check.declined) {
        exitStatus_ = kExitUsage;
        return false;
    }
    return true;
}

void SwitchBlockCommand::exchange(Session& s) {
    const bool program = command_.what == "program";
    if (command_.write) {
        if (program)
            writeSwitchProgramExchange(s, *g_, values_->program, {});
        else
            writeSwitchConfigExchange(s, *g_, values_->config, {});
        return;
    }

    if (program)
        readSwitchProgramExchange(s, *g_, values_->program);
    else
        readSwitchConfigExchange(s, *g_, values_->config);
    if (!isSuccessCode(s.ResultCode)) return;
    IniFile ini;
    if (program)
        values_->program.store(ini);
    else
        values_->config.store(ini);
    nlohmann::json keys;
    if (ctx_.options.json)
        keys = keysJson(ini, program ? g_->program.block : g_->config, program ? &g_->program : nullptr);
    if (!(program && isProgramFile(command_.file))) {
        putReadIni(ctx_, command_.file, ini, std::move(keys), s, exitStatus_);
        return;
    }
    if (ctx_.options.json) ctx_.json["keys"] = std::move(keys);
    if (auto failed = saveProgramFile(g_->programFile, command_.file, toProgramFile(*g_, values_->program))) {
        // The module was read, but its data could not be kept: no success message.
        ctx_.err << consoleText(*failed) << '\n';
        exitStatus_ = kExitFile;
        s.ResultCode = kResultNone;
    }
}

void SwitchBlockCommand::finish() {
    if (exitStatus_) ctx_.exitStatus = *exitStatus_;
}

} // namespace tx

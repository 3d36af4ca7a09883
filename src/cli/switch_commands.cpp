#include "cli/switch_commands.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "cli/read_write_commands.h"
#include "cli/txctl_app.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/program_file.h"
#include "core/modules/switch_common/switch_generation.h"
#include "core/modules/switch_common/switch_operations.h"
#include "core/protocol/result_codes.h"
#include "core/settings/atomic_file.h"
#include "core/settings/ini_file.h"

namespace tx {

namespace {

// A program file of any switch generation; one of another generation is refused when opened.
bool isProgramFile(const std::string& file) {
    const std::string ext = std::filesystem::path(file).extension().string();
    for (int page : {30, 40, 50})
        if (ext == switchGeneration(page)->programFile.extension) return true;
    return false;
}

nlohmann::json keysJson(const IniFile& ini, const BlockTable& table, const ProgramTable* program) {
    nlohmann::json keys = nlohmann::json::object();
    if (program)
        for (int c = 1; c <= program->cellCount(); ++c) {
            std::string key = "ChB" + std::to_string(c);
            keys[key] = ini.readInt(table.section, key, 0);
        }
    for (const Field& f : table.fields)
        if (!f.key.empty()) keys[std::string(f.key)] = ini.readInt(table.section, f.key, f.settingsDefault);
    return keys;
}

void fileError(CliContext& ctx, const std::string& text) {
    ctx.err << consoleText(text) << '\n';
    ctx.exitStatus = kExitFile;
}

void finish(CliContext& ctx, const ConsoleHost& host, const SwitchOperationResult& r, nlohmann::json* json) {
    if (r.warning) {
        ctx.err << consoleText(*r.warning) << '\n';
        ctx.exitStatus = kExitFile;
        return;
    }
    const ResultMessage message = host.result ? *host.result : resultMessage(r.code, "", 0);
    if (json) {
        (*json)["result"] = resultJson(message);
        ctx.out << json->dump(2) << '\n';
    } else if (host.result) {
        printResult(ctx, message);
    }
    ctx.exitStatus = CliContext::exitStatusFor(r.code);
}

void runRead(CliContext& ctx, const BlockCommand& command, const SwitchGeneration& g) {
    const bool program = command.what == "program";
    if (isProgramFile(command.file) &&
        (!program || std::filesystem::path(command.file).extension() != g.programFile.extension)) {
        ctx.err << "txctl: page " << g.page << " reads its " << command.what << " into .ini"
                << (program ? " or " + std::string(g.programFile.extension) : std::string()) << " files\n";
        ctx.exitStatus = kExitUsage;
        return;
    }
    if (!ctx.detection()) ctx.detectCable();
    Session& s = ctx.session();
    ConsoleHost host(g.page);
    BlockValues config(g.config);
    ProgramValues values(g.program);
    const SwitchOperationResult r =
        program ? readSwitchProgram(s, host, g, values) : readSwitchConfig(s, host, g, config);
    nlohmann::json json;
    if (isSuccessCode(r.code)) {
        IniFile ini;
        if (program)
            values.store(ini);
        else
            config.store(ini);
        std::string error;
        if (ctx.options.json)
            json["keys"] =
                keysJson(ini, program ? g.program.block : g.config, program ? &g.program : nullptr);
        if (command.file.empty()) {
            if (!ctx.options.json) ctx.out << ini.text();
        } else if (program && isProgramFile(command.file)) {
            if (auto failed = saveProgramFile(g.programFile, command.file, toProgramFile(g, values))) {
                fileError(ctx, *failed);
                return;
            }
        } else if (!ini.save(command.file, &error)) {
            fileError(ctx, "txctl: " + error);
            return;
        }
    }
    finish(ctx, host, r, ctx.options.json ? &json : nullptr);
}

void runWrite(CliContext& ctx, const BlockCommand& command, const SwitchGeneration& g) {
    const bool program = command.what == "program";
    BlockValues config(g.config);
    ProgramValues values(g.program);
    if (program && isProgramFile(command.file)) {
        ProgramFile start = toProgramFile(g, values);
        ProgramFileOpen opened = openProgramFile(g.programFile, command.file, start);
        if (!opened.ok) {
            fileError(ctx, opened.message);
            return;
        }
        applyProgramFile(g, opened.program, values);
    } else {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(command.file, ec)) {
            fileError(ctx, "txctl: file not found: " + command.file);
            return;
        }
        // Keys the file lacks take the settings defaults, as the GUI's start-up does.
        IniFile ini = IniFile::load(command.file);
        if (program)
            values.load(ini);
        else
            config.load(ini);
    }
    if (!ctx.detection()) ctx.detectCable();
    Session& s = ctx.session();
    ConsoleHost host(g.page);
    bool declined = false;
    auto confirm = [&](std::string_view question) {
        if (!command.yes) {
            ctx.err << consoleText(question) << "\ntxctl: not written; give --yes to write it anyway\n";
            declined = true;
        }
        return command.yes;
    };
    const SwitchOperationResult r = program ? writeSwitchProgram(s, host, g, values, {}, confirm)
                                            : writeSwitchConfig(s, host, g, config, {});
    if (declined) {
        ctx.exitStatus = kExitUsage;
        return;
    }
    nlohmann::json json;
    finish(ctx, host, r, ctx.options.json ? &json : nullptr);
}

} // namespace

bool isSwitchBlockCommand(const BlockCommand& command) {
    return command.page && switchGeneration(*command.page) &&
           (command.what == "config" || command.what == "program");
}

void runSwitchBlockCommand(CliContext& ctx, const BlockCommand& command) {
    const SwitchGeneration& g = *switchGeneration(*command.page);
    if (command.write)
        runWrite(ctx, command, g);
    else
        runRead(ctx, command, g);
}

} // namespace tx

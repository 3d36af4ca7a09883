/*
 * Serves config and program blocks for switch pages 30, 40 and 50, and hands page 60 to
 * Switch6BlockCommand. prepare(page) must come first: it either creates gen6_ and delegates, or
 * looks up the generation g_ and builds values_. exchange and finish then delegate when gen6_ is
 * set, and otherwise use g_ and values_. For a write, prepare loads a program or INI file and runs
 * the generation's checks, one of which may ask a question answered only by --yes. Own failures
 * wait in exitStatus_ until finish.
 */
#include "cli/switch_commands.h"

#include <filesystem>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "cli/switch6_commands.h"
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

// Adds the program cells ChB1..ChBn to the block keys as integers, defaulting to 0; for example,
// cellCount 3 adds ChB1, ChB2 and ChB3.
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

struct SwitchBlockCommand::Values {
    BlockValues config;
    ProgramValues program;
    // Both value sets are built from the generation, though one command uses only the one its
    // `what` names.
    explicit Values(const SwitchGeneration& g) : config(g.config), program(g.program) {}
};

SwitchBlockCommand::SwitchBlockCommand(CliContext& ctx, const BlockCommand& command)
    : ctx_(ctx), command_(command) {}
SwitchBlockCommand::~SwitchBlockCommand() = default;

bool SwitchBlockCommand::serves(int page, const std::string& what) {
    return (switchGeneration(page) && (what == "config" || what == "program")) ||
           Switch6BlockCommand::serves(page, what);
}

bool SwitchBlockCommand::prepare(int page) {
    // On this path g_ and values_ stay null, so exchange and finish test gen6_ first.
    if (Switch6BlockCommand::serves(page, command_.what)) {
        gen6_ = std::make_unique<Switch6BlockCommand>(ctx_, command_);
        return gen6_->prepare();
    }
    g_ = switchGeneration(page);
    values_ = std::make_unique<Values>(*g_);
    const bool program = command_.what == "program";
    auto fail = [&](const std::string& text, int status) {
        ctx_.err << consoleText(text) << '\n';
        exitStatus_ = status;
        return false;
    };
    // For example, page 40 reading its program into a ".r30" file is refused, as is reading config
    // into any program file.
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
        // openProgramFile gets the current values converted by toProgramFile, and the opened
        // program is then applied back into values_.
        ProgramFileOpen opened =
            openProgramFile(g_->programFile, command_.file, toProgramFile(*g_, values_->program));
        if (!opened.ok) return fail(opened.message, kExitFile);
        applyProgramFile(*g_, opened.program, values_->program);
    } else {
        std::error_code ec;
        // The error_code overload makes an unreadable path count as missing instead of throwing.
        if (!std::filesystem::is_regular_file(command_.file, ec))
            return fail("txctl: file not found: " + command_.file, kExitFile);
        // Keys the file lacks take the settings defaults, as the GUI's start-up does.
        IniFile ini = IniFile::load(command_.file);
        if (program)
            values_->program.load(ini);
        else
            values_->config.load(ini);
    }

    // Without --yes the question is printed with the refusal and false is returned; with --yes the
    // write goes on without printing it.
    auto confirm = [&](std::string_view question) {
        if (!command_.yes)
            ctx_.err << consoleText(question) << "\ntxctl: not written; give --yes to write it anyway\n";
        return command_.yes;
    };
    // Only the program check can ask a question; the config check only warns.
    const SwitchOperationResult check = program ? checkSwitchProgramWrite(*g_, values_->program, confirm)
                                                : checkSwitchConfigWrite(values_->config);
    if (check.warning) return fail(*check.warning, kExitFile);
    // A declined question ends with the usage status; the message was already printed by confirm.
    if (check.declined) {
        exitStatus_ = kExitUsage;
        return false;
    }
    return true;
}

void SwitchBlockCommand::exchange(Session& s) {
    if (gen6_) return gen6_->exchange(s);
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
    // After a failed read nothing is output, and the module's result stands.
    if (!isSuccessCode(s.ResultCode)) return;
    IniFile ini;
    if (program)
        values_->program.store(ini);
    else
        values_->config.store(ini);
    nlohmann::json keys;
    if (ctx_.options.json)
        ctx_.json["keys"] =
            keysJson(ini, program ? g_->program.block : g_->config, program ? &g_->program : nullptr);

    SaveOwnFormat saveOwn;
    // Only a program read into a program file saves in its own format; every other read goes out
    // as INI.
    if (program && isProgramFile(command_.file))
        saveOwn = [&] {
            return saveProgramFile(g_->programFile, command_.file, toProgramFile(*g_, values_->program));
        };
    if (auto status = keepReadOutput(ctx_, s, command_.file, ini, saveOwn)) exitStatus_ = status;
}

void SwitchBlockCommand::finish() {
    // On the page 60 path this object's exitStatus_ is never set, so only the delegate's status
    // applies.
    if (gen6_) gen6_->finish();
    if (exitStatus_) ctx_.exitStatus = *exitStatus_;
}

} // namespace tx

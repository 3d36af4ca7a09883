/*
 * Wires txctl read and write. Each request is parsed into a shared BlockCommand. At run time,
 * eeprom goes to its own command, and other blocks go to a PageBlockCommand chosen by page. With
 * --page the handler is chosen and prepared before the cable is used; without it, the handler is
 * chosen inside the operation once the handshake knows the module type. Also holds the JSON key
 * dump and the output keeping that block handlers share.
 */
#include "cli/read_write_commands.h"

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "cli/module_command.h"
#include "cli/service_commands.h"
#include "cli/sound_commands.h"
#include "cli/switch_commands.h"
#include "cli/telemetry_commands.h"
#include "cli/txctl_app.h"
#include "core/modules/switch_common/field_table.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/settings/ini_file.h"

namespace tx {

namespace {

// The module type's handler of `command` on `page`; nullptr when the page has no such block.
std::unique_ptr<PageBlockCommand> blockCommandFor(CliContext& ctx, const BlockCommand& command, int page) {
    // Switch pages are tried first; config otherwise goes to the single-block module type, sound
    // or telemetry, whose page matches.
    if (SwitchBlockCommand::serves(page, command.what))
        return std::make_unique<SwitchBlockCommand>(ctx, command);
    if (command.what == "config")
        for (const ConfigBlock* block : {&soundConfigBlock(), &telemetryConfigBlock()})
            if (block->page == page) return std::make_unique<ConfigBlockCommand>(ctx, command, *block);
    return nullptr;
}

void runBlockCommand(CliContext& ctx, const BlockCommand& command) {
    // eeprom bypasses the page handlers; runEepromCommand takes the raw request fields.
    if (command.what == "eeprom") {
        runEepromCommand(ctx, command.write, command.page, command.file, command.repair);
        return;
    }
    // 0 lets the module's hardware pick the page during the operation.
    const int page = command.page.value_or(0);
    std::unique_ptr<PageBlockCommand> block;
    if (page != 0) {
        block = blockCommandFor(ctx, command, page);
        if (!block) {
            ctx.err << "txctl: " << command.what << " is not available for page " << page << '\n';
            ctx.exitStatus = kExitUsage;
            return;
        }
        // With the page known, input files and the checks of a write come before the cable.
        if (!block->prepare(page)) {
            // finish() still runs after a failed prepare, so the handler's exit status reaches the
            // context.
            block->finish();
            return;
        }
    }
    std::optional<int> unavailableOn;
    runModuleCommand(ctx, page, [&](Session& s, const ModuleType& type) {
        // Reached only without --page: the handler is resolved from the type the handshake found,
        // and prepared there.
        if (!block) {
            block = blockCommandFor(ctx, command, type.page);
            if (!block) {
                unavailableOn = type.page;
                // kResultNone ends the operation without an exchange; the usage error is printed
                // once runModuleCommand has returned.
                s.ResultCode = kResultNone;
                return;
            }
            if (!block->prepare(type.page)) {
                s.ResultCode = kResultNone;
                return;
            }
        }
        block->exchange(s);
    });
    // This runs after runModuleCommand has set the exit status, so the usage status replaces it.
    if (unavailableOn) {
        ctx.err << "txctl: " << command.what << " is not available for page " << *unavailableOn << '\n';
        ctx.exitStatus = kExitUsage;
    }
    // finish() runs last for the same reason: a file or check failure status replaces the one
    // derived from the result code.
    if (block) block->finish();
}

void addCommand(CLI::App& app, CliContext& ctx, bool write) {
    // The request is shared so the parse callback and the later run both reach the object CLI11
    // fills in through the option bindings.
    auto command = std::make_shared<BlockCommand>();
    command->write = write;
    CLI::App* sub = app.add_subcommand(write ? "write" : "read",
                                       write ? "Write a block of the module from a file"
                                             : "Read a block of the module into a file or to stdout");
    sub->add_option("what", command->what, "config, program, basic, expert or eeprom")
        ->required()
        ->check(CLI::IsMember({"config", "program", "basic", "expert", "eeprom"}));
    sub->add_option("--page", command->page,
                    "Page of the module type (default: the one that serves the module)")
        ->check(CLI::IsMember({10, 20, 30, 40, 50, 60}));
    if (write) {
        // A write must name its input, while a read may omit -o to print.
        sub->add_option("-i", command->file, "Input file (.ini, or the page's program file)")->required();
        sub->add_flag("--yes", command->yes, "Answer Yes to the write's warning question");
    } else {
        sub->add_option("-o", command->file, "Output file (.ini, the page's program file, or .e10 ... .e60)");
        sub->add_flag("--repair", command->repair, "read eeprom: repair damaged oscillator copies");
    }
    sub->callback([&ctx, command] { setCommand(ctx, [&ctx, command] { runBlockCommand(ctx, *command); }); });
}

} // namespace

nlohmann::json blockKeysJson(const IniFile& ini, const BlockTable& table) {
    nlohmann::json keys = nlohmann::json::object();
    for (const Field& f : table.fields) {
        // Fields without a key are not in the settings file and are left out.
        if (f.key.empty()) continue;
        // Bit fields are read as strings with an empty default; the others as integers that
        // default to the field's settings default.
        if (f.wire == Wire::Bit)
            keys[std::string(f.key)] = ini.readString(table.section, f.key, "");
        else
            keys[std::string(f.key)] = ini.readInt(table.section, f.key, f.settingsDefault);
    }
    return keys;
}

std::optional<int> keepReadOutput(CliContext& ctx, Session& session, const std::string& file,
                                  const IniFile& ini, const SaveOwnFormat& saveOwn) {
    // Without a file, the INI text goes to stdout unless --json is set, in which case only the
    // JSON output is printed.
    if (file.empty()) {
        if (!ctx.options.json) ctx.out << ini.text();
        return std::nullopt;
    }
    std::string error;
    if (saveOwn) {
        if (auto failed = saveOwn()) error = *failed;
    } else if (!ini.save(file, &error)) {
        error = "txctl: " + error;
    }
    if (error.empty()) return std::nullopt;
    // The module was read, but its data could not be kept: no success message.
    ctx.err << consoleText(error) << '\n';
    session.ResultCode = kResultNone;
    return kExitFile;
}

void registerReadWriteCommands(CLI::App& app, CliContext& ctx) {
    addCommand(app, ctx, false);
    addCommand(app, ctx, true);
}

} // namespace tx

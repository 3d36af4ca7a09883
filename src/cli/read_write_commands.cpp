#include "cli/read_write_commands.h"

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "cli/service_commands.h"
#include "cli/switch_commands.h"
#include "cli/txctl_app.h"
#include "core/protocol/module_types.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/result_codes.h"

namespace tx {

namespace {

// The page of the attached module, from a handshake without a hardware check. On failure prints
// the result message and sets the exit status.
std::optional<int> pageOfModule(CliContext& ctx) {
    ConsoleHost host;
    OperationOptions options;
    options.checkHardware = false;
    Session& s = ctx.session();
    const std::uint8_t code = runOperation(s, host, options, {});
    if (code != kResultNone) {
        printResult(ctx, host.result ? *host.result : resultMessage(code, s.ModuleHwVersion, 0));
        ctx.exitStatus = CliContext::exitStatusFor(code);
        return std::nullopt;
    }
    const ModuleType* type = moduleTypeForHardware(s.ModuleHwVersion);
    if (!type) {
        ctx.err << "txctl: no page serves hardware " << s.ModuleHwVersion << "; give --page\n";
        ctx.exitStatus = kExitUsage;
        return std::nullopt;
    }
    return type->page;
}

void runBlockCommand(CliContext& ctx, BlockCommand command) {
    if (command.what == "eeprom") {
        runEepromCommand(ctx, command.write, command.page, command.file, command.repair);
        return;
    }
    if (!command.page) {
        ctx.detectCable();
        command.page = pageOfModule(ctx);
        if (!command.page) return;
    }
    if (isSwitchBlockCommand(command)) {
        runSwitchBlockCommand(ctx, command);
        return;
    }
    ctx.err << "txctl: " << command.what << " is not available for page " << *command.page << '\n';
    ctx.exitStatus = kExitUsage;
}

void addCommand(CLI::App& app, CliContext& ctx, bool write) {
    auto command = std::make_shared<BlockCommand>();
    command->write = write;
    CLI::App* sub = app.add_subcommand(write ? "write" : "read",
                                       write ? "Write a block of the module from a file"
                                             : "Read a block of the module into a file or to stdout");
    sub->add_option("what", command->what, "config, program, basic, expert or eeprom")
        ->required()
        ->check(CLI::IsMember({"config", "program", "basic", "expert", "eeprom"}));
    sub->add_option("--page", command->page, "Page suffix (10, 20, ..., 60)")
        ->check(CLI::IsMember({10, 20, 30, 40, 50, 60}));
    if (write) {
        sub->add_option("-i", command->file, "Input file (.ini or the page's program file)")->required();
        sub->add_flag("--yes", command->yes, "Answer Yes to the write's warning question");
    } else {
        sub->add_option("-o", command->file, "Output file (.ini, the page's program file, or .e10 ... .e60)");
        sub->add_flag("--repair", command->repair, "read eeprom: repair damaged oscillator copies");
    }
    sub->callback([&ctx, command] { setCommand(ctx, [&ctx, command] { runBlockCommand(ctx, *command); }); });
}

} // namespace

void registerReadWriteCommands(CLI::App& app, CliContext& ctx) {
    addCommand(app, ctx, false);
    addCommand(app, ctx, true);
}

} // namespace tx

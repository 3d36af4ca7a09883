/*
 * Shares the flow of module commands: the --page option, and one runner that detects the cable,
 * runs the operation frame around the command's exchange, and reports the result as text or JSON.
 */
#include "cli/module_command.h"

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "cli/txctl_app.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/result_codes.h"

namespace tx {

void addPageOption(CLI::App& command, int& page) {
    command.add_option("--page", page, "Page of the module type (default: the one that serves the module)")
        ->check(CLI::IsMember({10, 20, 30, 40, 50, 60}));
}

void runModuleCommand(CliContext& ctx, int page, const ModuleExchange& exchange) {
    ResultMessage message;
    if (!ctx.detectCable()) {
        message = resultMessage(kResultOpenFailed, "", page);
    } else {
        Session& s = ctx.session();
        ConsoleHost host(page);
        OperationOptions options;
        options.page = page;
        // The hardware check is requested only for an explicit page; with page 0 the type is
        // chosen from the module's hardware instead.
        options.checkHardware = page != 0;
        runOperation(s, host, options, [&](Session& session) {
            const ModuleType* type =
                page != 0 ? moduleTypeForPage(page) : moduleTypeForHardware(session.ModuleHwVersion);
            // Without a type the operation ends with the wrong-hardware code, and the command's
            // exchange never runs.
            if (!type) {
                session.ResultCode = kResultWrongHardware;
                return;
            }
            exchange(session, *type);
        });
        message = host.result ? *host.result : resultMessage(s.ResultCode, s.ModuleHwVersion, page);
    }
    if (ctx.options.json) {
        ctx.json["result"] = resultJson(message);
        ctx.out << ctx.json.dump(2) << '\n';
    } else if (message.code != 0)
        printResult(ctx, message);
    ctx.exitStatus = CliContext::exitStatusFor(message.code);
}

} // namespace tx

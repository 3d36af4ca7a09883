/*
 * Builds the txctl command line, lets each command group register its subcommands on one shared
 * CliContext, parses, checks the files, and runs the single chosen command. Parse callbacks only
 * store the work through setCommand; nothing touches the cable until parsing and the file check
 * have both succeeded. Results reach the user through printResult or resultJson, and the exit
 * status is whatever the context holds at the end.
 */
#include "cli/txctl_app.h"

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "cli/detect_command.h"
#include "cli/read_write_commands.h"
#include "cli/service_commands.h"
#include "cli/telemetry_commands.h"

namespace tx {

void setCommand(CliContext& ctx, std::function<void()> run) {
    ctx.command = std::move(run);
}

void printResult(CliContext& ctx, const ResultMessage& message) {
    // Only information messages go to standard output; every other icon counts as an error and
    // goes to standard error.
    std::ostream& stream = message.icon == ResultIcon::Information ? ctx.out : ctx.err;
    stream << consoleText(message.text) << '\n';
}

nlohmann::json resultJson(const ResultMessage& message) {
    return {{"code", message.code},
            {"icon", message.icon == ResultIcon::Information ? "information" : "error"},
            {"text", message.text}};
}

int runTxctl(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             CableDriver* driver) {
    CliContext ctx(out, err, driver);
    CLI::App app{"txctl: detect, read and write the modules on the TX_BRIDGE cable", "txctl"};
    app.require_subcommand(1);
    app.add_option("--port", ctx.options.port,
                   "Serial port of the cable (a tty or a pty); default: find it on USB");
    app.add_option("--trace", ctx.options.traceFile,
                   "Append every byte sent and received, time-stamped, to FILE");
    app.add_flag("--compat-timing", ctx.options.compatTiming, "Keep the original receive timing");
    app.add_flag("--json", ctx.options.json, "Print the outcome as JSON");
    app.add_option("--settings-dir", ctx.options.settingsDir, "Folder of the settings files (read only)");
    app.add_option("--rate-cache", ctx.options.rateCache,
                   "File that keeps the rate each cable's module answered at (default: "
                   "$XDG_CACHE_HOME/txctl/module-rates; an empty name keeps none)");

    registerDetectCommands(app, ctx);
    registerReadWriteCommands(app, ctx);
    registerServiceCommands(app, ctx);
    registerTelemetryCommands(app, ctx);

    // CLI11's vector overload of parse takes the arguments in reverse order, last argument first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        // CLI11's exit prints the help and returns the help exception's own code.
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        app.exit(e, out, err);
        // Every other parse error is reported by CLI11, but the status is always the usage code.
        return kExitUsage;
    }
    // Nothing runs if a file given on the command line fails its check.
    if (!ctx.checkFiles()) return ctx.exitStatus;
    if (ctx.command) {
        ctx.command();
        // The rate is stored only after a command has run, so a parse that ends in help stores
        // nothing.
        ctx.rememberModuleRate();
    }
    return ctx.exitStatus;
}

} // namespace tx

/*
 * Implements txctl detect. It runs cable detection, then the auto-detection operation only when
 * the cable is usable. It reports the cable, the module and the serving page as aligned text or as
 * JSON. The module and page appear only when the versions reported to the console host show an
 * answer, else as --- or null. The exit status follows the result message's code.
 */
#include "cli/detect_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "cli/txctl_app.h"
#include "core/protocol/auto_detection.h"
#include "core/protocol/module_types.h"
#include "core/protocol/result_codes.h"

namespace tx {

namespace {

void printText(CliContext& ctx, const ConsoleHost& host, const Session& s, const ModuleType* page) {
    // A cable counts as found only with a non-negative index; a detection that never ran or found
    // nothing prints ---.
    if (const auto& d = ctx.detection(); d && d->cableIndex >= 0) {
        const CableLabels& l = d->labels;
        ctx.out << "cable:    " << d->description << " (serial " << l.serial << ", firmware " << l.firmware
                << ", " << l.type << ", driver " << l.driver << ", library " << l.library << ")\n";
    } else {
        ctx.out << "cable:    ---\n";
    }
    if (host.versions && host.versions->result != kGateNoAnswer)
        ctx.out << "module:   hardware " << s.ModuleHwVersion << ", firmware " << s.ModuleFwVersion
                << (host.versions->firmwareRed ? " (firmware not supported)" : "") << '\n';
    else
        ctx.out << "module:   ---\n";
    if (page)
        ctx.out << "page:     " << page->page << " (" << page->name << ")\n";
    else
        ctx.out << "page:     ---\n";
}

nlohmann::json toJson(CliContext& ctx, const ConsoleHost& host, const Session& s, const ModuleType* page) {
    nlohmann::json j;
    j["cable"] = nullptr;
    if (const auto& d = ctx.detection(); d && d->cableIndex >= 0) {
        const CableLabels& l = d->labels;
        // The JSON takes serial and firmware from the detection itself, while the text takes them
        // from its labels.
        j["cable"] = {{"description", d->description},
                      {"serial", d->serial},
                      {"firmware", d->firmware},
                      {"type", l.type},
                      {"driver", l.driver},
                      {"library", l.library},
                      {"firmwareSupported", l.firmwareColor != LabelColor::Red}};
    }
    j["module"] = nullptr;
    if (host.versions && host.versions->result != kGateNoAnswer)
        j["module"] = {{"hardware", s.ModuleHwVersion},
                       {"firmware", s.ModuleFwVersion},
                       {"firmwareSupported", !host.versions->firmwareRed}};
    j["page"] = page ? nlohmann::json(page->page) : nlohmann::json(nullptr);
    j["pageName"] = page ? nlohmann::json(std::string(page->name)) : nlohmann::json(nullptr);
    // This is the page the operation asked the host to select, or null when it selected none.
    j["selectedPage"] = host.selectedPage ? nlohmann::json(*host.selectedPage) : nlohmann::json(nullptr);
    return j;
}

void runDetect(CliContext& ctx) {
    const bool usable = ctx.detectCable();
    Session& s = ctx.session();
    ConsoleHost host;
    ResultMessage message;
    if (usable) {
        AutoDetect(s, host);
        // A result the operation showed through the host wins; otherwise one is built from the
        // session's result code and hardware version, with page 0.
        message = host.result ? *host.result : resultMessage(s.ResultCode, s.ModuleHwVersion, 0);
    } else {
        // No usable cable: the operation cannot open it.
        message = resultMessage(kResultOpenFailed, "", 0);
    }
    // The page is looked up only when the module answered; a null type for its hardware prints as
    // --- or null.
    const ModuleType* page = host.versions && host.versions->result != kGateNoAnswer
                                 ? moduleTypeForHardware(s.ModuleHwVersion)
                                 : nullptr;
    if (ctx.options.json) {
        nlohmann::json j = toJson(ctx, host, s, page);
        j["result"] = resultJson(message);
        ctx.out << j.dump(2) << '\n';
    } else {
        printText(ctx, host, s, page);
        printResult(ctx, message);
    }
    ctx.exitStatus = CliContext::exitStatusFor(message.code);
}

} // namespace

void registerDetectCommands(CLI::App& app, CliContext& ctx) {
    CLI::App* detect =
        app.add_subcommand("detect", "Cable identity, module versions and the page that serves it");
    // The subcommand callback only hands the run to setCommand; nothing is detected while the
    // arguments are parsed.
    detect->callback([&ctx] { setCommand(ctx, [&ctx] { runDetect(ctx); }); });
}

} // namespace tx

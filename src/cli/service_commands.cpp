/*
 * Implements the voltage, reset and flash subcommands, plus the EEPROM read and write that the
 * shared read/write commands reach through runEepromCommand. Each run function builds a Report and
 * calls prepare, which finds a usable cable and a ServicePage taken from --page or from the
 * hardware version a handshake reports. It then checks that the page offers the action and runs
 * one service operation on ctx.session(), with a ConsoleHost or FlashHost collecting the result
 * message. Report prints lines as it goes, or with --json gathers fields into one object printed
 * by fail or finish; both set ctx.exitStatus.
 */
#include "cli/service_commands.h"

#include <atomic>
#include <csignal>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "cli/txctl_app.h"
#include "core/protocol/module_types.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/result_codes.h"
#include "core/service/eeprom_file.h"
#include "core/service/firmware_upload.h"
#include "core/service/service_image.h"
#include "core/service/service_operations.h"

namespace tx {

namespace {

// The options of the service commands; one set, each command reads what it uses.
struct ServiceOptions {
    // Empty means the page is found by a handshake instead of being given.
    std::optional<int> page;
    // Empty makes `read eeprom` print the image as a text grid instead of saving it.
    std::string output;
    std::string input;
    std::string firmware;
    // The image that voltage loads before measuring and, with a correction, saves back to the same
    // path.
    std::string eeprom;
    // Hundredths of a volt; the voltage subcommand limits it to -50..50 when parsing.
    std::optional<int> correction;
    // The fixed answer to the repair question during a read, since no one is asked interactively.
    bool repair = false;
};

// What a command reports: text lines, or with --json one object printed at the end.
class Report {
public:
    // Holds a reference only, so the context must outlive the report.
    explicit Report(CliContext& ctx) : ctx_(ctx) {}

    bool json() const { return ctx_.options.json; }
    nlohmann::json& data() { return data_; }
    // In JSON mode text lines are dropped, so each fact a command prints is also put into data()
    // to appear in the object.
    void line(const std::string& text) {
        if (!json()) ctx_.out << text << '\n';
    }
    // Why the command cannot go on; sets the exit status.
    void fail(const std::string& text, int status) {
        // The error always goes to the error stream, so in JSON mode the output stream carries
        // only the object.
        ctx_.err << consoleText(text) << '\n';
        ctx_.exitStatus = status;
        // The object printed here also holds whatever the command stored before failing, such as
        // "page" set by prepare.
        if (json()) {
            data_["error"] = text;
            print();
        }
    }
    // The operation's result message (when it showed one) and the exit status of its code.
    void finish(const std::optional<ResultMessage>& message, std::uint8_t code) {
        // The exit status follows from the operation's code through exitStatusFor, whether or not
        // a message was shown.
        ctx_.exitStatus = CliContext::exitStatusFor(code);
        if (json()) {
            // JSON null stands for an operation that showed no result message.
            data_["result"] = message ? resultJson(*message) : nlohmann::json(nullptr);
            print();
        } else if (message) {
            printResult(ctx_, *message);
        }
    }

private:
    // Pretty-printed with a two-space indent; every path shown ends in exactly one fail or finish,
    // so the object is printed once.
    void print() { ctx_.out << data_.dump(2) << '\n'; }

    CliContext& ctx_;
    nlohmann::json data_ = nlohmann::json::object();
};

// The page the command works on: --page, or the one serving the module that answers a handshake.
const ServicePage* resolvePage(CliContext& ctx, Report& report, const ServiceOptions& o) {
    // An explicit --page wins and skips the handshake; an unknown number fails with the usage
    // status and returns null.
    if (o.page) {
        const ServicePage* page = servicePage(*o.page);
        if (!page)
            report.fail(fmt::format("Unknown page {} (10, 20, 30, 40, 50 or 60)", *o.page), kExitUsage);
        return page;
    }
    // The handshake runs the operation frame with no exchange of its own and without the hardware
    // check, then reads s.ModuleHwVersion from the session.
    ConsoleHost host;
    OperationOptions options;
    options.checkHardware = false;
    Session& s = ctx.session();
    runOperation(s, host, options, {});
    // Any code other than kResultNone means the handshake failed; its message and code become the
    // command's result.
    if (s.ResultCode != kResultNone) {
        report.finish(host.result, s.ResultCode);
        return nullptr;
    }
    // The module type found for the hardware version names the page whose service table is
    // returned.
    const ModuleType* type = moduleTypeForHardware(s.ModuleHwVersion);
    if (!type) {
        report.fail("No page serves hardware " + s.ModuleHwVersion + "; give --page", kExitUsage);
        return nullptr;
    }
    return servicePage(type->page);
}

// Finds the cable and the page; nullptr when the command cannot go on (the exit status is set).
const ServicePage* prepare(CliContext& ctx, Report& report, const ServiceOptions& o) {
    // The shared read and write commands may have found the cable already.
    const bool usable = ctx.detection() ? ctx.detection()->lock == LockDecision::Unlock : ctx.detectCable();
    // With a detection already held, only an Unlock decision counts as usable; a failure is
    // reported as an open-failed result.
    if (!usable) {
        report.finish(resultMessage(kResultOpenFailed, "", 0), kResultOpenFailed);
        return nullptr;
    }
    const ServicePage* page = resolvePage(ctx, report, o);
    // Stored before any page-specific check, so a later failure in JSON mode still reports the
    // page.
    if (page) report.data()["page"] = page->page();
    return page;
}

// Builds a kSide by kSide grid: a heading row of column headings, then per row its heading and the
// cells. An empty cell shows as "..", others are right-aligned to two characters, so "7" becomes "
// 7".
std::string imageText(const MemoryImage& image) {
    std::string out = "   ";
    for (int c = 1; c <= MemoryImage::kSide; ++c) out += ' ' + MemoryImage::heading({c, 0});
    for (int r = 1; r <= MemoryImage::kSide; ++r) {
        out += '\n' + MemoryImage::heading({0, r}) + ' ';
        for (int c = 1; c <= MemoryImage::kSide; ++c) {
            const std::string& t = image.text(MemoryImage::address({c, r}));
            out += ' ' + (t.empty() ? std::string("..") : fmt::format("{:>2}", t));
        }
    }
    return out;
}

void runReadEeprom(CliContext& ctx, const ServiceOptions& o) {
    Report report(ctx);
    const ServicePage* page = prepare(ctx, report, o);
    if (!page) return;
    ConsoleHost host(page->page());
    MemoryImage image;
    // serviceRead calls this when it asks the repair question; the answer printed after the
    // question is --repair, and the JSON records the damage and the decision.
    const std::uint8_t code = serviceRead(ctx.session(), host, *page, image, [&] {
        ctx.err << consoleText(kRepairQuestion)
                << (o.repair ? " yes (--repair)\n" : " no (repair with --repair)\n");
        report.data()["damaged"] = true;
        report.data()["repaired"] = o.repair;
        return o.repair;
    });
    // The image is output whenever it is enabled, whatever code reports; finish then reports the
    // code.
    if (image.enabled()) {
        std::vector<std::string> cells;
        // All kCells texts in address order go into the JSON, also when the image is saved to a
        // file.
        for (int a = 0; a < MemoryImage::kCells; ++a) cells.push_back(image.text(a));
        report.data()["cells"] = cells;
        if (o.output.empty()) {
            report.line(imageText(image));
        } else {
            // The page adds its own extension to the given name, and that final path is what is
            // saved and reported.
            const auto path = EepromFile::withExtension(o.output, *page);
            if (const std::string failure = EepromFile::save(image, path); !failure.empty())
                return report.fail(failure, kExitFile);
            report.data()["file"] = path.string();
            report.line("saved " + path.string());
        }
    }
    report.finish(host.result, code);
}

void runWriteEeprom(CliContext& ctx, const ServiceOptions& o) {
    Report report(ctx);
    MemoryImage image;
    // The input file is loaded before prepare, so a bad file fails before the cable is detected.
    if (const std::string problem = EepromFile::load(o.input, image); !problem.empty())
        return report.fail(problem, kExitFile);
    const ServicePage* page = prepare(ctx, report, o);
    if (!page) return;
    ConsoleHost host(page->page());
    const ServiceWriteOutcome out = serviceWrite(ctx.session(), host, *page, image);
    // A non-empty refusal from serviceWrite replaces the module's result with the file status.
    if (!out.refusal.empty()) return report.fail(out.refusal, kExitFile);
    report.finish(host.result, out.code);
}

void runVoltage(CliContext& ctx, const ServiceOptions& o) {
    Report report(ctx);
    // Checked before the cable, because a correction is only ever stored in an image file.
    if (o.correction && o.eeprom.empty())
        return report.fail("--correct needs --eeprom FILE, the image the correction goes into", kExitUsage);
    MemoryImage image;
    // Without --eeprom an empty MemoryImage is passed to measureVoltage.
    if (!o.eeprom.empty()) {
        if (const std::string problem = EepromFile::load(o.eeprom, image); !problem.empty())
            return report.fail(problem, kExitFile);
    }
    const ServicePage* page = prepare(ctx, report, o);
    if (!page) return;
    // Pages whose voltage reply form is None refuse the command with the usage status.
    if (page->voltageForm == VoltageReplyForm::None)
        return report.fail(fmt::format("Page {} measures no voltage", page->page()), kExitUsage);
    ConsoleHost host(page->page());
    VoltageCorrection voltage(*page);
    const std::uint8_t code = measureVoltage(ctx.session(), host, *page, voltage, image);
    if (code != kResultNone) return report.finish(host.result, code);
    // Telemetry-form readings get no unit suffix; every other form is shown in volts.
    const std::string unit = page->voltageForm == VoltageReplyForm::Telemetry ? "" : " V";
    report.data()["measured"] = voltage.measured();
    report.line(voltage.label() + unit);
    // For example, measured() 1180 with --correct 15 gives "corrected" 1195; setCorrection also
    // puts the correction into the image, which is then saved over the --eeprom file.
    if (o.correction) {
        voltage.setCorrection(*o.correction, image);
        report.data()["correction"] = voltage.correction();
        report.data()["corrected"] = voltage.measured() + voltage.correction();
        report.line(voltage.label() + unit + " (" + voltage.text() + ")");
        if (const std::string failure = EepromFile::save(image, o.eeprom); !failure.empty())
            return report.fail(failure, kExitFile);
    }
    report.finish(host.result, code);
}

void runReset(CliContext& ctx, const ServiceOptions& o) {
    Report report(ctx);
    const ServicePage* page = prepare(ctx, report, o);
    if (!page) return;
    // Pages without a hardware reset fail with the usage status before anything is sent.
    if (!page->hasReset)
        return report.fail(fmt::format("Page {} has no hardware reset", page->page()), kExitUsage);
    ConsoleHost host(page->page());
    const ResetOutcome out = hardwareReset(ctx.session(), host, *page);
    report.data()["reset"] = out.done;
    // The done text is printed only when the reset completed; finish still reports out.code either
    // way.
    if (out.done) report.line(std::string(kResetDoneText));
    report.finish(host.result, out.code);
}

// Set only by the SIGINT handler and read by FlashHost::stopRequested; it is atomic because the
// handler can run in the middle of the upload.
std::atomic<bool> gStopFlash{false};
extern "C" void onInterrupt(int) {
    gStopFlash = true;
}

// The console side of an upload: progress as a bar on a terminal, otherwise a line at every tenth
// of the image (none with --json); Ctrl-C asks the telemetry upload to stop.
class FlashHost final : public OperationHost {
public:
    // The bar form is used only when writing to the real stdout on a terminal outside JSON mode; a
    // redirected ctx.out gets the line form.
    FlashHost(CliContext& ctx, int page)
        : ctx_(ctx), page_(page),
          terminal_(&ctx.out == &std::cout && isatty(STDOUT_FILENO) && !ctx.options.json) {}
    // The other host hooks are not used: controls and version changes are ignored, and the result
    // is only kept for Report::finish.
    void SetOperationControlsEnabled(bool) override {}
    void versionsChanged(const VersionOutcome&) override {}
    void ShowResult(const ResultMessage& message) override { result = message; }
    int currentPage() const override { return page_; }
    void progress(std::size_t done, std::size_t total) override {
        const std::string text = FirmwareImage::sizeText(done) + " / " + FirmwareImage::sizeText(total);
        if (terminal_) {
            const std::size_t width = 40;
            // For example, done 512 of total 2048 fills 512*40/2048 = 10 of 40 places; a zero
            // total shows a full bar.
            const std::size_t filled = total ? done * width / total : width;
            // The carriage return redraws the same line, and a newline ends it once done reaches
            // total.
            ctx_.out << "\r[" << std::string(filled, '#') << std::string(width - filled, ' ') << "] " << text
                     << std::flush;
            if (done >= total) ctx_.out << '\n';
        } else if (!ctx_.options.json) {
            // For example, 300 of 1000 bytes is tenth 3; a line is printed only when the tenth
            // differs from the last call's, and the first call always prints since lastTenth_
            // starts at -1.
            const int tenth = total ? static_cast<int>(done * 10 / total) : 10;
            if (tenth != lastTenth_) ctx_.out << text << '\n';
            lastTenth_ = tenth;
        }
    }
    // uploadFirmware is given this host, so a Ctrl-C during the upload is seen here.
    bool stopRequested() override { return gStopFlash; }

    // Public so runFlash can pass it to Report::finish.
    std::optional<ResultMessage> result;

private:
    CliContext& ctx_;
    int page_;
    bool terminal_;
    int lastTenth_ = -1;
};

void runFlash(CliContext& ctx, const ServiceOptions& o) {
    Report report(ctx);
    FirmwareImage image;
    // With the page given, a wrong file is refused before the cable is touched.
    const ServicePage* page = o.page ? servicePage(*o.page) : nullptr;
    // The early load happens only when --page names a firmware page; otherwise it waits until
    // prepare has found the page.
    if (page && page->hasFirmware) {
        if (const std::string problem = image.load(*page, o.firmware); !problem.empty())
            return report.fail(problem, kExitFile);
    }
    // prepare resolves --page the same way, so the image loaded above still matches the page.
    page = prepare(ctx, report, o);
    if (!page) return;
    if (!page->hasFirmware)
        return report.fail(fmt::format("Page {} takes no firmware upload", page->page()), kExitUsage);
    // Avoids loading the file a second time when the early check already loaded it.
    if (!image.loaded()) {
        if (const std::string problem = image.load(*page, o.firmware); !problem.empty())
            return report.fail(problem, kExitFile);
    }
    report.data()["firmware"] = image.version();
    report.data()["size"] = image.size();
    report.line("firmware " + image.version() + ", " + FirmwareImage::sizeText(image.size()));
    FlashHost host(ctx, page->page());
    // Cleared first so a Ctrl-C from an earlier upload in the same process does not stop this one.
    gStopFlash = false;
    // The handler is installed only around the upload and the previous one restored after, so
    // Ctrl-C elsewhere keeps its usual effect.
    auto previous = std::signal(SIGINT, onInterrupt);
    const FirmwareUploadOutcome out = uploadFirmware(ctx.session(), host, *page, image);
    std::signal(SIGINT, previous);
    // A non-empty message from the upload ends the command through fail instead of through the
    // result code.
    if (!out.message.empty()) return report.fail(out.message, kResultNotConfirmed);
    report.finish(host.result, out.code);
}

void addPage(CLI::App* cmd, ServiceOptions& o) {
    cmd->add_option("--page", o.page, "Page of the module type: 10, 20, 30, 40, 50 or 60");
}

} // namespace

// Maps the shared read/write call onto ServiceOptions: the file is the output of a read, where
// empty means print, and the input of a write.
void runEepromCommand(CliContext& ctx, bool write, std::optional<int> page, const std::string& file,
                      bool repair) {
    ServiceOptions o;
    o.page = page;
    o.repair = repair;
    if (write) {
        o.input = file;
        runWriteEeprom(ctx, o);
    } else {
        o.output = file;
        runReadEeprom(ctx, o);
    }
}

void registerServiceCommands(CLI::App& app, CliContext& ctx) {
    // One options object is shared by the three subcommands and kept alive by the callbacks'
    // captures; ctx is captured by reference and must outlive the app.
    auto o = std::make_shared<ServiceOptions>();

    CLI::App* voltage = app.add_subcommand("voltage", "Measure the supply voltage");
    addPage(voltage, *o);
    voltage->add_option("--correct", o->correction, "Correction in hundredths of a volt (-50..50)")
        ->check(CLI::Range(-50, 50));
    voltage->add_option("--eeprom", o->eeprom, "EEPROM image file that takes the correction");
    // The callback runs nothing itself; it hands setCommand the work to run later.
    voltage->callback([&ctx, o] { setCommand(ctx, [&ctx, o] { runVoltage(ctx, *o); }); });

    CLI::App* reset = app.add_subcommand("reset", "Reset the module hardware");
    addPage(reset, *o);
    reset->callback([&ctx, o] { setCommand(ctx, [&ctx, o] { runReset(ctx, *o); }); });

    CLI::App* flash = app.add_subcommand("flash", "Upload firmware (.bin)");
    addPage(flash, *o);
    // A required positional argument, so a missing file is a parse error.
    flash->add_option("file", o->firmware, "Firmware image file")->required();
    flash->callback([&ctx, o] { setCommand(ctx, [&ctx, o] { runFlash(ctx, *o); }); });
}

} // namespace tx

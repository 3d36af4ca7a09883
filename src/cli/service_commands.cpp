#include "cli/service_commands.h"

#include <atomic>
#include <csignal>
#include <optional>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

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
    std::optional<int> page;
    std::string output;
    std::string input;
    std::string firmware;
    std::string eeprom;
    std::optional<int> correction;
    bool repair = false;
};

// Prints why the command cannot go on and sets its exit status.
void fail(CliContext& ctx, const std::string& text, int status) {
    ctx.err << text << '\n';
    ctx.exitStatus = status;
}

// The page the command works on: --page, or the one serving the module that answers a handshake.
const ServicePage* resolvePage(CliContext& ctx, const ServiceOptions& o) {
    if (o.page) {
        const ServicePage* page = servicePage(*o.page);
        if (!page) {
            ctx.err << "Unknown page " << *o.page << " (10, 20, 30, 40, 50 or 60)\n";
            ctx.exitStatus = kExitUsage;
        }
        return page;
    }
    ConsoleHost host;
    OperationOptions options;
    options.checkHardware = false;
    Session& s = ctx.session();
    runOperation(s, host, options, {});
    if (s.ResultCode != kResultNone) {
        const ResultMessage m =
            host.result ? *host.result : resultMessage(s.ResultCode, s.ModuleHwVersion, 0);
        printResult(ctx, m);
        ctx.exitStatus = CliContext::exitStatusFor(m.code);
        return nullptr;
    }
    const ModuleType* type = moduleTypeForHardware(s.ModuleHwVersion);
    if (!type) {
        ctx.err << "No page serves hardware " << s.ModuleHwVersion << "; give --page\n";
        ctx.exitStatus = kExitUsage;
        return nullptr;
    }
    return servicePage(type->page);
}

// Finds the cable and the page; false when the command cannot go on (the exit status is set).
bool prepare(CliContext& ctx, const ServiceOptions& o, const ServicePage*& page) {
    if (!ctx.detectCable()) {
        printResult(ctx, resultMessage(kResultOpenFailed, "", 0));
        ctx.exitStatus = kResultOpenFailed;
        return false;
    }
    page = resolvePage(ctx, o);
    return page != nullptr;
}

void finish(CliContext& ctx, const ConsoleHost& host, std::uint8_t code) {
    if (host.result) printResult(ctx, *host.result);
    ctx.exitStatus = CliContext::exitStatusFor(code);
}

void printImage(CliContext& ctx, const MemoryImage& image) {
    ctx.out << "   ";
    for (int c = 1; c <= MemoryImage::kSide; ++c) ctx.out << ' ' << MemoryImage::heading({c, 0});
    ctx.out << '\n';
    for (int r = 1; r <= MemoryImage::kSide; ++r) {
        ctx.out << MemoryImage::heading({0, r}) << ' ';
        for (int c = 1; c <= MemoryImage::kSide; ++c) {
            const std::string& t = image.text(MemoryImage::address({c, r}));
            ctx.out << ' ' << (t.empty() ? std::string("..") : fmt::format("{:>2}", t));
        }
        ctx.out << '\n';
    }
}

void runReadEeprom(CliContext& ctx, const ServiceOptions& o) {
    const ServicePage* page = nullptr;
    if (!prepare(ctx, o, page)) return;
    ConsoleHost host(page->page());
    MemoryImage image;
    const std::uint8_t code = serviceRead(ctx.session(), host, *page, image, [&] {
        ctx.err << consoleText(kRepairQuestion)
                << (o.repair ? " yes (--repair)\n" : " no (repair with --repair)\n");
        return o.repair;
    });
    if (image.enabled()) {
        if (o.output.empty()) {
            printImage(ctx, image);
        } else {
            const auto path = EepromFile::withExtension(o.output, *page);
            if (const std::string failure = EepromFile::save(image, path); !failure.empty()) {
                ctx.err << failure << '\n';
                finish(ctx, host, code);
                ctx.exitStatus = kExitFile;
                return;
            }
            ctx.out << "saved " << path.string() << '\n';
        }
    }
    finish(ctx, host, code);
}

void runWriteEeprom(CliContext& ctx, const ServiceOptions& o) {
    MemoryImage image;
    if (const std::string problem = EepromFile::load(o.input, image); !problem.empty()) {
        return fail(ctx, problem, kExitFile);
    }
    const ServicePage* page = nullptr;
    if (!prepare(ctx, o, page)) return;
    ConsoleHost host(page->page());
    const ServiceWriteOutcome out = serviceWrite(ctx.session(), host, *page, image);
    if (!out.refusal.empty()) {
        return fail(ctx, out.refusal, kExitFile);
    }
    finish(ctx, host, out.code);
}

void runVoltage(CliContext& ctx, const ServiceOptions& o) {
    if (o.correction && o.eeprom.empty()) {
        ctx.err << "--correct needs --eeprom FILE, the image the correction goes into\n";
        ctx.exitStatus = kExitUsage;
        return;
    }
    MemoryImage image;
    if (!o.eeprom.empty()) {
        if (const std::string problem = EepromFile::load(o.eeprom, image); !problem.empty()) {
            return fail(ctx, problem, kExitFile);
        }
    }
    const ServicePage* page = nullptr;
    if (!prepare(ctx, o, page)) return;
    if (page->voltageForm == VoltageReplyForm::None) {
        ctx.err << "Page " << page->page() << " measures no voltage\n";
        ctx.exitStatus = kExitUsage;
        return;
    }
    ConsoleHost host(page->page());
    VoltageCorrection voltage(*page);
    const std::uint8_t code = measureVoltage(ctx.session(), host, *page, voltage, image);
    if (code != kResultNone) return finish(ctx, host, code);
    ctx.out << voltage.label() << (page->voltageForm == VoltageReplyForm::Telemetry ? "" : " V") << '\n';
    if (o.correction) {
        voltage.setCorrection(*o.correction, image);
        ctx.out << voltage.label() << (page->voltageForm == VoltageReplyForm::Telemetry ? "" : " V") << " ("
                << voltage.text() << ")\n";
        if (const std::string failure = EepromFile::save(image, o.eeprom); !failure.empty()) {
            return fail(ctx, failure, kExitFile);
        }
    }
    finish(ctx, host, code);
}

void runReset(CliContext& ctx, const ServiceOptions& o) {
    const ServicePage* page = nullptr;
    if (!prepare(ctx, o, page)) return;
    if (!page->hasReset) {
        ctx.err << "Page " << page->page() << " has no hardware reset\n";
        ctx.exitStatus = kExitUsage;
        return;
    }
    ConsoleHost host(page->page());
    const ResetOutcome out = hardwareReset(ctx.session(), host, *page);
    if (out.done) ctx.out << kResetDoneText << '\n';
    finish(ctx, host, out.code);
}

std::atomic<bool> gStopFlash{false};
extern "C" void onInterrupt(int) {
    gStopFlash = true;
}

// The console side of an upload: progress as a bar on a terminal, as lines otherwise; Ctrl-C
// asks the telemetry upload to stop.
class FlashHost final : public OperationHost {
public:
    FlashHost(CliContext& ctx, int page) : ctx_(ctx), page_(page), terminal_(isatty(STDOUT_FILENO)) {}
    void SetOperationControlsEnabled(bool) override {}
    void versionsChanged(const VersionOutcome&) override {}
    void ShowResult(const ResultMessage& message) override { result = message; }
    int currentPage() const override { return page_; }
    void progress(std::size_t done, std::size_t total) override {
        if (terminal_) {
            const std::size_t width = 40;
            const std::size_t filled = total ? done * width / total : 0;
            ctx_.out << '\r' << '[' << std::string(filled, '#') << std::string(width - filled, ' ') << "] "
                     << FirmwareImage::sizeText(done) << " / " << FirmwareImage::sizeText(total)
                     << std::flush;
            if (done >= total) ctx_.out << '\n';
        } else {
            ctx_.out << FirmwareImage::sizeText(done) << " / " << FirmwareImage::sizeText(total) << '\n';
        }
    }
    bool stopRequested() override { return gStopFlash; }

    std::optional<ResultMessage> result;

private:
    CliContext& ctx_;
    int page_;
    bool terminal_;
};

void runFlash(CliContext& ctx, const ServiceOptions& o) {
    const ServicePage* page = nullptr;
    if (!prepare(ctx, o, page)) return;
    if (!page->hasFirmware) {
        ctx.err << "Page " << page->page() << " takes no firmware upload\n";
        ctx.exitStatus = kExitUsage;
        return;
    }
    FirmwareImage image;
    if (const std::string problem = image.load(*page, o.firmware); !problem.empty()) {
        return fail(ctx, problem, kExitFile);
    }
    ctx.out << "firmware " << image.version() << ", " << FirmwareImage::sizeText(image.size()) << '\n';
    FlashHost host(ctx, page->page());
    gStopFlash = false;
    auto previous = std::signal(SIGINT, onInterrupt);
    const FirmwareUploadOutcome out = uploadFirmware(ctx.session(), host, *page, image);
    std::signal(SIGINT, previous);
    if (!out.message.empty()) {
        return fail(ctx, out.message, kResultNotConfirmed);
    }
    if (host.result) printResult(ctx, *host.result);
    ctx.exitStatus = CliContext::exitStatusFor(out.code);
}

// The subcommand `name` of `app`, made when no other command group made it yet.
CLI::App* shared(CLI::App& app, const std::string& name, const std::string& description) {
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        if (sub->get_name() == name) return sub;
    CLI::App* sub = app.add_subcommand(name, description);
    sub->require_subcommand(1);
    return sub;
}

void addPage(CLI::App* cmd, ServiceOptions& o) {
    cmd->add_option("--page", o.page, "Page of the module type: 10, 20, 30, 40, 50 or 60");
}

} // namespace

void registerServiceCommands(CLI::App& app, CliContext& ctx) {
    auto o = std::make_shared<ServiceOptions>();

    CLI::App* read = shared(app, "read", "Read from the module");
    CLI::App* readEeprom = read->add_subcommand("eeprom", "The memory image (service read)");
    addPage(readEeprom, *o);
    readEeprom->add_option("-o", o->output, "Save as an EEPROM image file (.e10 ... .e60)");
    readEeprom->add_flag("--repair", o->repair, "Repair damaged oscillator copies in the saved image");
    readEeprom->callback([&ctx, o] { setCommand(ctx, [&ctx, o] { runReadEeprom(ctx, *o); }); });

    CLI::App* write = shared(app, "write", "Write to the module");
    CLI::App* writeEeprom = write->add_subcommand("eeprom", "An EEPROM image file (service write)");
    addPage(writeEeprom, *o);
    writeEeprom->add_option("-i", o->input, "EEPROM image file")->required();
    writeEeprom->callback([&ctx, o] { setCommand(ctx, [&ctx, o] { runWriteEeprom(ctx, *o); }); });

    CLI::App* voltage = app.add_subcommand("voltage", "Measure the supply voltage");
    addPage(voltage, *o);
    voltage->add_option("--correct", o->correction, "Correction in hundredths of a volt (-50..50)")
        ->check(CLI::Range(-50, 50));
    voltage->add_option("--eeprom", o->eeprom, "EEPROM image file that takes the correction");
    voltage->callback([&ctx, o] { setCommand(ctx, [&ctx, o] { runVoltage(ctx, *o); }); });

    CLI::App* reset = app.add_subcommand("reset", "Reset the module hardware");
    addPage(reset, *o);
    reset->callback([&ctx, o] { setCommand(ctx, [&ctx, o] { runReset(ctx, *o); }); });

    CLI::App* flash = app.add_subcommand("flash", "Upload firmware (.bin)");
    addPage(flash, *o);
    flash->add_option("file", o->firmware, "Firmware image file")->required();
    flash->callback([&ctx, o] { setCommand(ctx, [&ctx, o] { runFlash(ctx, *o); }); });
}

} // namespace tx

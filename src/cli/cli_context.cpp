/*
 * Holds one txctl run's options and streams, and the driver, unit, session and trace log, which
 * are built lazily. checkFiles() is meant to run before any command. session() builds the link
 * chain on first use. detectCable() stores the detection and reads the cached rate into the
 * session's hint. After the command, rememberModuleRate() writes back the rate the module answered
 * at, compared against that same hint so an unchanged entry is not rewritten.
 */
#include "cli/cli_context.h"

#include <filesystem>

#include "cli/console_host.h"
#include "cli/rate_cache.h"
#include "core/link/tty_driver.h"
#include "core/protocol/result_codes.h"

namespace tx {

CliContext::CliContext(std::ostream& o, std::ostream& e, CableDriver* driver)
    : out(o), err(e), driver_(driver) {}

CliContext::~CliContext() = default;

bool CliContext::checkFiles() {
    if (!options.settingsDir.empty()) {
        std::error_code ec;
        // With an error code given, a path that cannot be inspected also counts as no folder and
        // fails with status 3.
        if (!std::filesystem::is_directory(options.settingsDir, ec)) {
            err << "txctl: settings folder not found: " << options.settingsDir << '\n';
            exitStatus = kExitFile;
            return false;
        }
    }
    if (!options.traceFile.empty()) {
        trace_ = std::make_unique<TraceLog>(options.traceFile);
        if (!trace_->ok()) {
            err << "txctl: cannot open the trace file " << options.traceFile << '\n';
            // The unusable log is dropped, so session() never attaches it to the link.
            trace_.reset();
            exitStatus = kExitFile;
            return false;
        }
    }
    return true;
}

Session& CliContext::session() {
    if (session_) return *session_;
    // With no driver given at construction, a tty driver on the port option is created and owned
    // here; ownedDriver_ then also marks the real cable for rateCacheOf.
    if (!driver_) {
        ownedDriver_ = std::make_unique<TtyDriver>(options.port);
        driver_ = ownedDriver_.get();
    }
    unit_ = std::make_unique<D2xxUnit>(*driver_,
                                       [this](const std::string& text) { err << consoleText(text) << '\n'; });
    session_ = std::make_unique<Session>(*unit_);
    Transport& link = session_->transport();
    link.setCompatTiming(options.compatTiming);
    // The trace log is started from the link clock's current time before the link is given the
    // recording callback.
    if (trace_) {
        trace_->start(link.clock().nowMs());
        link.setTrace([this](std::uint64_t t, TraceKind kind, std::string_view bytes) {
            trace_->record(t, kind, bytes);
        });
    }
    return *session_;
}

namespace {

// No cache with the original timing. An explicitly given empty path disables it and a non-empty
// one is used. Otherwise the default file is used only when the context owns the tty driver, and
// none is used for a supplied driver.
std::optional<RateCache> rateCacheOf(const GlobalOptions& options, bool ownDriver) {
    if (options.compatTiming) return std::nullopt;
    if (options.rateCache) {
        if (options.rateCache->empty()) return std::nullopt;
        return RateCache(*options.rateCache);
    }
    if (!ownDriver) return std::nullopt;
    return RateCache(RateCache::defaultFile());
}

} // namespace

bool CliContext::detectCable() {
    Session& s = session();
    detection_ = s.detectCable(false);
    const CableDetection& d = *detection_;
    if (const auto cache = rateCacheOf(options, ownedDriver_ != nullptr)) {
        // rateHint_ keeps the cached rate so that rememberModuleRate can skip writing a rate the
        // cache already holds.
        rateHint_ = cache->rateFor(d.serial);
        s.rateHint = rateHint_;
    }
    for (const std::string& e : d.errors) err << consoleText(e) << '\n';
    if (d.cableIndex < 0) {
        err << consoleText(kCableNotFoundWarning) << '\n';
        if (!d.openProblem.empty()) err << d.openProblem << '\n';
        return false;
    }
    if (d.labels.firmwareColor == LabelColor::Red) {
        err << consoleText(kCableFirmwareWarning) << '\n';
        return false;
    }
    // A found cable with supported firmware is still unusable unless the lock decision is Unlock;
    // no message is printed for that case here.
    return d.lock == LockDecision::Unlock;
}

void CliContext::rememberModuleRate() {
    // Nothing is kept unless a session exists, detection ran and the module reached comm mode.
    if (!session_ || !detection_ || !session_->ModuleInCommMode) return;
    const std::uint32_t rate = unit_->baudRate();
    if (rateHint_ == rate) return;
    if (const auto cache = rateCacheOf(options, ownedDriver_ != nullptr))
        cache->remember(detection_->serial, rate);
}

int CliContext::exitStatusFor(std::uint8_t resultCode) {
    return isSuccessCode(resultCode) ? kExitOk : resultCode;
}

} // namespace tx

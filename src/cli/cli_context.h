#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/link/cable_driver.h"
#include "core/link/d2xx_unit.h"
#include "core/link/trace_log.h"
#include "core/protocol/session.h"

namespace tx {

// Exit statuses of txctl besides the result codes (20..35) that failed operations return.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFile = 3;

// The global options, valid for every command.
struct GlobalOptions {
    std::optional<std::string> port; // explicit tty or pty; otherwise USB enumeration
    std::string traceFile;           // --trace: append every byte sent and received
    bool compatTiming = false;       // the original receive timing, for comparison
    bool json = false;               // machine-readable output
    std::string settingsDir;         // where the GUI's settings files are read (never written)
    // Where the rate each cable's module last answered at is kept (RateCache); empty: not kept.
    // By default RateCache::defaultFile() on the real cable, nothing on a driver given in place of it.
    std::optional<std::string> rateCache;
};

// Everything a command needs: the options, the output streams and, once opened, the link to the
// cable. Commands (one file per command group) register on the CLI11 app with a function
// `registerXxxCommands(CLI::App&, CliContext&)` and store their exit status in `exitStatus`.
class CliContext {
public:
    // `driver` replaces the tty backend (tests, the simulator); it must outlive the context.
    CliContext(std::ostream& out, std::ostream& err, CableDriver* driver = nullptr);
    ~CliContext();

    GlobalOptions options;
    std::ostream& out;
    std::ostream& err;
    int exitStatus = kExitOk;
    // The command chosen on the command line; runs after parsing and the file checks.
    std::function<void()> command;
    // With --json: what the command reports besides its result; printed with the result at the end.
    nlohmann::json json = nlohmann::json::object();

    // Checks the global options that name files (trace file, settings folder); prints the problem
    // and returns false (exit status 3) when one is unusable.
    bool checkFiles();

    // Creates the driver, the unit (its error reports go to stderr) and the session with the
    // options applied. Idempotent.
    Session& session();

    // Runs the cable detection. Prints the not-found warning, line set-up failures and the cable
    // firmware warning on stderr. Returns whether operations may use the cable; when not, the
    // caller still runs its operation only if it wants the result code of a failed open.
    bool detectCable();

    // After a command: keeps the rate the module answered at for the cable's serial number, so the
    // next run's handshake tries it first. Nothing with the original timing or without an answer.
    void rememberModuleRate();

    // The latest detection (empty before detectCable()).
    const std::optional<CableDetection>& detection() const { return detection_; }

    // The exit status for a result code: 0 for 1..10, else the code itself.
    static int exitStatusFor(std::uint8_t resultCode);

private:
    CableDriver* driver_;
    std::unique_ptr<CableDriver> ownedDriver_;
    std::unique_ptr<D2xxUnit> unit_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<TraceLog> trace_;
    std::optional<CableDetection> detection_;
    std::optional<std::uint32_t> rateHint_;
};

} // namespace tx

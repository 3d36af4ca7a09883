// Times `detect` against a txsim server on a pty, in the original timing and with early
// completion, and prints each time, their ratio and the time the bytes need on the wire.
//
//   detect_bench [RUNS]
//
// Two measurements per timing: the auto-detection operation alone (open, handshake, close) and
// the whole `txctl detect` (cable detection with its fixed waits, then the operation).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/console_host.h"
#include "cli/txctl_app.h"
#include "core/link/tty_driver.h"
#include "core/protocol/auto_detection.h"
#include "core/protocol/session.h"
#include "e2e/txsim_process.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Times {
    double operationMs = 0;
    double commandMs = 0;
    std::size_t wireBytes = 0;
    bool ok = true;
};

Times measure(bool compat, int runs) {
    Times t;
    tx::test::TxsimProcess sim(TXSIM_PATH, {"--module", "4.1", "--firmware", "3.5"});
    if (sim.port().empty()) {
        std::fprintf(stderr, "txsim did not start:\n%s", sim.output().c_str());
        t.ok = false;
        return t;
    }
    {
        tx::TtyDriver driver(sim.port());
        tx::D2xxUnit unit(driver,
                          [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
        tx::Session session(unit);
        session.transport().setCompatTiming(compat);
        session.transport().setTrace(
            [&t](std::uint64_t, tx::TraceKind, std::string_view bytes) { t.wireBytes += bytes.size(); });
        session.detectCable(false);
        tx::ConsoleHost host;
        const auto start = Clock::now();
        for (int i = 0; i < runs; ++i) {
            if (tx::AutoDetect(session, host) != 10) t.ok = false;
        }
        t.operationMs = msSince(start) / runs;
        t.wireBytes /= static_cast<std::size_t>(runs);
    }
    std::vector<std::string> args{"--port", sim.port()};
    if (compat) args.push_back("--compat-timing");
    args.push_back("detect");
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) {
        std::ostringstream out, err;
        if (tx::runTxctl(args, out, err) != 0) t.ok = false;
    }
    t.commandMs = msSince(start) / runs;
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const Times fast = measure(false, runs);
    const Times compat = measure(true, runs);
    if (!fast.ok || !compat.ok) {
        std::fprintf(stderr, "detect did not succeed against txsim\n");
        return 1;
    }
    const double wireMs = fast.wireBytes * 10.0 * 1000.0 / 9600.0;
    std::printf("detect against txsim at 9600 Bd, mean of %d runs\n", runs);
    std::printf("%-28s %12s %12s %8s\n", "", "compat ms", "fast ms", "ratio");
    std::printf("%-28s %12.1f %12.1f %8.2f\n", "operation (open, handshake)", compat.operationMs,
                fast.operationMs, compat.operationMs / fast.operationMs);
    std::printf("%-28s %12.1f %12.1f %8.2f\n", "txctl detect (with cable)", compat.commandMs, fast.commandMs,
                compat.commandMs / fast.commandMs);
    std::printf("wire time of the operation: %.1f ms (%zu bytes); fast / wire = %.2f\n", wireMs,
                fast.wireBytes, fast.operationMs / wireMs);
    return 0;
}

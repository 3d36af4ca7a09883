// Times a firmware upload (64 KiB by default) to a txsim server (switch generation 6, which listens
// at 115200 Bd) on the converter's 1 ms and 16 ms latency timer, in the default receive timing and
// in the original one, and sets the default time against what the line and the module need:
//
//   per block  wire       132 bytes (SOH, number, complement, 128 data, checksum) and the ACK at
//                         10 bits a byte; the bus echo of each byte comes back while it is sent, so
//                         it takes no wire time of its own
//              module     txsim's time to flash a block before its ACK (SimTiming::blockMs)
//              converter  the most the converter holds the ACK back (its latency timer)
//
//   firmware_bench [KIB]
//
// The upload runs in this process on the tty driver, wrapped so that it reports the latency timer
// txsim simulates (a pty has none). A handshake before it finds the module's rate, which the driver
// keeps, so the figure is the upload alone: open, handshake, FWWRT, the blocks, EOT, close.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_driver.h"
#include "cli/console_host.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/session.h"
#include "core/service/firmware_upload.h"
#include "e2e/txsim_process.h"
#include "sim/sim_config.h"

namespace {

constexpr std::uint32_t kBaud = 115200;
constexpr int kPage = 60;
constexpr std::size_t kBlockBytes = 132;

// The upload's time in ms, or a negative value when it failed.
double upload(const tx::FirmwareImage& image, std::uint32_t latencyMs, bool compat) {
    tx::test::TxsimProcess sim(TXSIM_PATH, {"--module", "6.0", "--latency", std::to_string(latencyMs)});
    if (sim.port().empty()) {
        std::fprintf(stderr, "txsim did not start:\n%s", sim.output().c_str());
        return -1;
    }
    tx::bench::SimLatencyDriver driver(sim.port(), latencyMs);
    tx::D2xxUnit unit(driver, [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    tx::Session session(unit);
    session.transport().setCompatTiming(compat);
    session.detectCable(false);
    tx::ConsoleHost host(kPage);
    tx::OperationOptions probe;
    probe.page = kPage;
    tx::runOperation(session, host, probe, {});
    if (unit.baudRate() != kBaud) {
        std::fprintf(stderr, "the handshake did not find the module at %u Bd\n", kBaud);
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto outcome = tx::uploadFirmware(session, host, *tx::servicePage(kPage), image);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (outcome.code != 7) {
        std::fprintf(stderr, "the upload (%u ms line, %s timing) ended with code %d %s\n", latencyMs,
                     compat ? "original" : "default", outcome.code, outcome.message.c_str());
        return -1;
    }
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t kib = argc > 1 ? std::max(1, std::atoi(argv[1])) : 64;
    std::string bytes(kib * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 17);
    bytes.replace(0, 10, "HW6.0FW1.0");
    tx::FirmwareImage image;
    if (const std::string problem = image.assign(*tx::servicePage(kPage), bytes); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    const auto blocks = static_cast<double>(image.blockCount());
    const double wireMs = static_cast<double>(kBlockBytes + 1) * 10 * 1000 / kBaud;
    const double moduleMs = tx::SimTiming{}.blockMs;

    struct Line {
        std::uint32_t latencyMs;
        double goal; // 0: none
        double fastMs = 0;
        double compatMs = 0;
    };
    std::vector<Line> lines{{1, 1.15}, {16, 0}};
    for (Line& line : lines) {
        line.fastMs = upload(image, line.latencyMs, false);
        line.compatMs = upload(image, line.latencyMs, true);
        if (line.fastMs < 0 || line.compatMs < 0) return 1;
    }

    std::printf("firmware upload of %zu KiB (%zu blocks) to txsim, switch generation 6 at %u Bd, ms\n", kib,
                image.blockCount(), kBaud);
    std::printf("per block: wire %.2f (%zu bytes + ACK; the echo shares their time), module %.0f (blockMs), "
                "converter = latency timer\n",
                wireMs, kBlockBytes, moduleMs);
    std::printf("need = blocks x (wire + module + converter): what the line and the module need\n\n");
    std::printf("%-6s | %7s %7s %9s %7s | %8s %6s %6s | %8s %8s\n", "line", "wire", "module", "converter",
                "need", "default", "ratio", "goal", "compat", "cmp/def");
    for (const Line& line : lines) {
        const double converterMs = blocks * line.latencyMs;
        const double needMs = blocks * wireMs + blocks * moduleMs + converterMs;
        char goal[16] = "-";
        if (line.goal > 0) std::snprintf(goal, sizeof goal, "<=%.2f", line.goal);
        std::printf("%3u ms | %7.0f %7.0f %9.0f %7.0f | %8.0f %6.2f %6s | %8.0f %8.2f\n", line.latencyMs,
                    blocks * wireMs, blocks * moduleMs, converterMs, needMs, line.fastMs,
                    line.fastMs / needMs, goal, line.compatMs, line.compatMs / line.fastMs);
    }
    return 0;
}

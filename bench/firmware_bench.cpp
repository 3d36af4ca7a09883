// Times a firmware upload of a 64 KiB image to a txsim server (switch generation 4) at 115200 Bd,
// in the original timing and with early completion, and prints each time, the wire time of the
// blocks (132 bytes × 10 bits / baud each) and the ratios.
//
//   firmware_bench [KIB]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/console_host.h"
#include "core/link/tty_driver.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/session.h"
#include "core/service/firmware_upload.h"
#include "e2e/txsim_process.h"

namespace {

constexpr std::uint32_t kBaud = 115200;

struct Run {
    double ms = 0;
    int code = 0;
};

Run upload(bool compat, const tx::FirmwareImage& image) {
    Run r;
    tx::test::TxsimProcess sim(TXSIM_PATH, {"--module", "4.1", "--baud", std::to_string(kBaud)});
    if (sim.port().empty()) {
        std::fprintf(stderr, "txsim did not start:\n%s", sim.output().c_str());
        r.code = -1;
        return r;
    }
    tx::TtyDriver driver(sim.port());
    tx::D2xxUnit unit(driver, [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    tx::Session session(unit);
    session.transport().setCompatTiming(compat);
    session.detectCable(false);
    tx::ConsoleHost host(40);
    // A first handshake finds the module at 115200 Bd; the rate stays for the upload.
    tx::OperationOptions probe;
    probe.page = 40;
    tx::runOperation(session, host, probe, {});
    const auto start = std::chrono::steady_clock::now();
    r.code = tx::uploadFirmware(session, host, *tx::servicePage(40), image).code;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return r;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t kib = argc > 1 ? std::max(1, std::atoi(argv[1])) : 64;
    std::string bytes(kib * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 17);
    bytes.replace(0, 10, "HW4.0FW3.5");
    tx::FirmwareImage image;
    if (const std::string problem = image.assign(*tx::servicePage(40), bytes); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }

    const Run fast = upload(false, image);
    const Run compat = upload(true, image);
    if (fast.code != 7 || compat.code != 7) {
        std::fprintf(stderr, "the upload did not succeed (codes %d and %d)\n", fast.code, compat.code);
        return 1;
    }
    const double wireMs = static_cast<double>(image.blockCount()) * 132 * 10 * 1000 / kBaud;
    std::printf("firmware upload of %zu KiB (%zu blocks) to txsim at %u Bd\n", kib, image.blockCount(),
                kBaud);
    std::printf("%-22s %12s %12s %12s\n", "", "compat ms", "fast ms", "wire ms");
    std::printf("%-22s %12.0f %12.0f %12.0f\n", "whole upload", compat.ms, fast.ms, wireMs);
    std::printf("ratios: compat / fast = %.2f, fast / wire = %.2f, compat / wire = %.2f\n",
                compat.ms / fast.ms, fast.ms / wireMs, compat.ms / wireMs);
    return 0;
}

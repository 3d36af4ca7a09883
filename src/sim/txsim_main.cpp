// txsim: one virtual module on a pseudo-terminal, for trying the configurator without hardware,
// for end-to-end tests and for benchmarks. Prints the pty's path on the first line of its output.

#include <CLI/CLI.hpp>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "sim/pty_server.h"

namespace {

tx::PtyServer* g_server = nullptr;

void onSignal(int) {
    if (g_server) g_server->stop();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Virtual TX module on a pseudo-terminal"};
    tx::PtyServerOptions options;
    tx::SimModuleOptions& module = options.sim.module;
    std::vector<std::string> faults;
    std::string hello = "suffixed", soundUpload = "unsupported", pause;
    tx::SimTiming& timing = options.sim.timing;
    bool withEcho = false, noEcho = false;
    app.add_option("--module", module.hardware,
                   "hardware version: 1.0, 2.0, 2.1, 2.2, 3.0, 3.1, 4.0, 4.1, 5.0, 6.0")
        ->required();
    app.add_option("--firmware", module.firmware, "firmware version (default: the newest supported)");
    app.add_option("--baud", module.baud,
                   "the rate the module listens at (default: 115200 for 1.0 and 6.0, else 9600)")
        ->check(CLI::IsMember({9600, 115200}));
    auto* echo =
        app.add_flag("--echo", withEcho, "echo every byte back, as the half-duplex bus does (default)");
    app.add_flag("--no-echo", noEcho, "no bus echo")->excludes(echo);
    app.add_option("--memory", options.memoryFile,
                   "file that keeps the module's 256-byte memory between runs");
    app.add_option("--link", options.linkPath, "make this symbolic link to the pty");
    app.add_option(
        "--fault", faults,
        "drop-byte=N, corrupt-byte=N, bad-checksum, crc-error, late[=MS], silent, nak-block=N[:K], "
        "reset-upload=N, hang-up[=COMMAND], wrong-baud[=RATE]");
    app.add_option("--log", options.logFile, "append every frame received, with its time, to this file");
    app.add_option("--latency", options.sim.line.latencyMs,
                   "the converter's latency timer in ms: bytes reach the PC in USB packets of 62 or "
                   "when it fires (default 16; 0: an ideal line, every byte at once)")
        ->check(CLI::Range(0, 255));
    app.add_option("--think", timing.commandMs,
                   "ms the module takes before it answers a command (default 4)");
    app.add_option("--late-first", timing.lateFirstMs, "ms the first answer after start-up comes late");
    app.add_option("--pause", pause, "MS[:COMMAND]: a pause in the middle of the reply to COMMAND (READ)");
    app.add_option("--hello", hello, "wording of the handshake answer (default: suffixed)")
        ->check(CLI::IsMember({"plain", "prefixed", "suffixed"}));
    app.add_option("--sound-upload", soundUpload, "what the sound module does with FWWRT")
        ->check(CLI::IsMember({"unsupported", "accept"}));
    app.add_flag("--refuse-upload", module.refuseUpload, "answer FWWRT with EREFB");
    std::vector<std::string> unknown;
    app.add_option("--unknown", unknown, "a command this module does not know (answers UNKNOWNORDER)");
    app.add_option("--supply", module.supplyCentivolts, "supply voltage in hundredths of a volt");
    CLI11_PARSE(app, argc, argv);

    options.sim.echo = !noEcho;
    if (!pause.empty()) {
        const std::size_t colon = pause.find(':');
        const std::string_view number = std::string_view(pause).substr(0, colon);
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), timing.pauseMs);
        if (ec != std::errc{} || end != number.data() + number.size()) {
            std::cerr << "txsim: bad --pause: " << pause << "\n";
            return 2;
        }
        if (colon != std::string::npos) timing.pauseOn = pause.substr(colon + 1);
    }
    module.hello = hello == "prefixed"   ? tx::HelloStyle::Prefixed
                   : hello == "suffixed" ? tx::HelloStyle::Suffixed
                                         : tx::HelloStyle::Plain;
    module.soundUpload = soundUpload == "accept" ? tx::SoundUpload::Accept : tx::SoundUpload::Unsupported;
    module.unknownCommands.insert(unknown.begin(), unknown.end());
    for (const std::string& f : faults) {
        if (const std::string problem = tx::addFault(options.sim.faults, f); !problem.empty()) {
            std::cerr << "txsim: " << problem << "\n";
            return 2;
        }
    }
    try {
        tx::PtyServer server(options);
        if (const std::string problem = server.start(); !problem.empty()) {
            std::cerr << "txsim: " << problem << "\n";
            return 3;
        }
        std::cout << server.slavePath() << std::endl;
        g_server = &server;
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::signal(SIGPIPE, SIG_IGN);
        const int rc = server.serve();
        g_server = nullptr;
        return rc;
    } catch (const std::invalid_argument& e) {
        std::cerr << "txsim: " << e.what() << "\n";
        return 2;
    }
}

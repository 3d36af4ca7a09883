// The default timing must succeed wherever the original timing succeeds, and do exactly the same
// on the wire. Every module type runs the same txctl commands — detect, block read and write,
// service read and write, voltage, reset and a firmware upload — over a matrix of simulated lines
// in both timings, on the virtual clock; the results, the output and every frame the module took
// (the handshake's ":" aside, whose repetitions differ by design) must be equal.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/txctl_app.h"
#include "core/link/clock.h"
#include "sim/sim_driver.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

struct Step {
    std::vector<std::string> args;
    bool mustSucceed; // the original timing succeeds on every line of the matrix
};

struct Outcome {
    std::vector<int> status;
    std::vector<std::string> output;
    std::vector<std::string> frames;
    std::array<std::uint8_t, 256> memory{};
};

std::string firmwareFile(const fs::path& dir, const std::string& hw, const std::string& fw) {
    std::string bytes(1000, '\x5A');
    bytes.replace(0, 10, "HW" + hw + "FW" + fw);
    const fs::path p = dir / ("fw" + hw + ".bin");
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    return p.string();
}

// The commands of one module type. Files written by one step are read by a later one.
std::vector<Step> stepsFor(const std::string& hw, const fs::path& dir) {
    const std::string ini = (dir / "config.ini").string();
    const std::string dump = (dir / "dump").string();
    std::string page = hw == "1.0" ? "10" : hw[0] == '2' ? "20" : std::string(1, hw[0]) + "0";
    // Where the original timing itself fails (a generation-6 image at 9600 Bd outlasts its read
    // window, a firmware block's echo at 9600 Bd outlasts the upload's window, a module without a
    // command answers as it does), the default timing must end the same or succeed.
    std::vector<Step> steps{
        {{"detect"}, true},
        {{"read", "config", "-o", ini}, hw != "6.0"},
        {{"write", "config", "-i", ini, "--yes"}, false},
        {{"read", "eeprom", "-o", dump}, false},
        {{"write", "eeprom", "-i", dump + ".e" + page}, false},
        {{"voltage"}, false},
        {{"reset"}, false},
    };
    if (hw == "4.1") steps.push_back({{"flash", firmwareFile(dir, "4.0", "3.5")}, false});
    if (hw == "6.0") steps.push_back({{"flash", firmwareFile(dir, "6.0", "1.0")}, false});
    if (hw == "1.0") steps.push_back({{"flash", "--page", "10", firmwareFile(dir, "1.0", "1.0")}, false});
    return steps;
}

Outcome run(const SimConfig& config, bool compat, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    VirtualClock clock;
    SimDriver driver(clock, config);
    Outcome o;
    driver.engine().setFrameLog([&o](std::uint64_t, std::string_view frame) {
        if (frame != ":\r") o.frames.emplace_back(frame);
    });
    for (const Step& step : stepsFor(config.module.hardware, dir)) {
        std::vector<std::string> args{"--settings-dir", dir.string()};
        if (compat) args.push_back("--compat-timing");
        args.insert(args.end(), step.args.begin(), step.args.end());
        std::ostringstream out, err;
        o.status.push_back(runTxctl(args, out, err, &driver));
        o.output.push_back(out.str() + err.str());
        clock.sleepMs(2000); // the next command comes later, as from a script
    }
    o.memory = driver.module().memory();
    return o;
}

void expectSame(const SimConfig& config, const std::string& label, const fs::path& dir) {
    const Outcome reference = run(config, true, dir / "compat");
    const Outcome quick = run(config, false, dir / "fast");
    const std::vector<Step> steps = stepsFor(config.module.hardware, dir);
    bool same = true;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string what =
            label + " / " + steps[i].args[0] + (steps[i].args.size() > 1 ? " " + steps[i].args[1] : "");
        if (steps[i].mustSucceed) {
            EXPECT_EQ(reference.status[i], 0) << what << " (original timing)\n" << reference.output[i];
        }
        if (quick.status[i] != reference.status[i]) {
            // Better than the original is allowed; worse never.
            EXPECT_EQ(quick.status[i], 0) << what << "\n"
                                          << quick.output[i] << "original:\n"
                                          << reference.output[i];
            same = false;
            continue;
        }
        // The paths differ by the folder of each run.
        std::string a = reference.output[i], b = quick.output[i];
        for (auto* s : {&a, &b})
            for (const std::string& tag : {std::string("/compat/"), std::string("/fast/")})
                for (std::size_t at; (at = s->find(tag)) != std::string::npos;)
                    s->replace(at, tag.size(), "/run/");
        EXPECT_EQ(b, a) << what;
    }
    if (!same) return;
    EXPECT_EQ(quick.frames, reference.frames) << label;
    EXPECT_EQ(quick.memory, reference.memory) << label;
}

struct Line {
    const char* name;
    std::uint32_t latencyMs;
    bool echo;
    HelloStyle hello;
    std::uint32_t lateFirstMs;
    std::uint32_t pauseMs;
};

const char* const kModules[] = {"1.0", "2.1", "3.1", "4.1", "5.0", "6.0"};

struct TimingEquivalence : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("txctl_timing_" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }
};

// Each line shape at 1 and 16 ms latency, with and without the bus echo, at both rates. The pause
// inside the read image is what the original read window still holds: 20 ms at 115200 Bd, but only
// 3 ms at 9600 Bd, where a 97-byte image with its echo and a 16 ms converter already fills it.
TEST_F(TimingEquivalence, EveryModuleOnEveryLine) {
    const Line shapes[] = {
        {"bare answer", 0, true, HelloStyle::Plain, 0, 0},
        {"text after the version", 0, true, HelloStyle::Suffixed, 0, 0},
        {"text before the version", 0, true, HelloStyle::Prefixed, 0, 0},
        {"late first answer", 0, true, HelloStyle::Suffixed, 550, 0},
        {"pause inside the image", 0, true, HelloStyle::Suffixed, 0, 20},
    };
    for (const char* hw : kModules) {
        for (const Line& shape : shapes) {
            for (const std::uint32_t latency : {1u, 16u}) {
                for (const bool echo : {true, false}) {
                    for (const std::uint32_t baud : {9600u, 115200u}) {
                        SimConfig config;
                        config.module.hardware = hw;
                        config.module.baud = baud;
                        config.module.hello = shape.hello;
                        config.echo = echo;
                        config.line.latencyMs = latency;
                        config.timing.lateFirstMs = shape.lateFirstMs;
                        config.timing.pauseMs = baud == 9600 ? std::min(shape.pauseMs, 3u) : shape.pauseMs;
                        const std::string label = std::string(hw) + " " + shape.name + ", " +
                                                  std::to_string(latency) + " ms, " +
                                                  (echo ? "echo" : "no echo") + ", " + std::to_string(baud);
                        expectSame(config, label, dir);
                    }
                }
            }
        }
    }
}

// Random packet boundaries (the timer's phase and latency), think times and pauses within what the
// original timing tolerates, with fixed seeds.
TEST_F(TimingEquivalence, RandomLines) {
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&rng](std::uint32_t lo, std::uint32_t hi) {
            return std::uniform_int_distribution<std::uint32_t>(lo, hi)(rng);
        };
        SimConfig config;
        config.module.hardware = kModules[pick(0, 5)];
        config.module.baud = pick(0, 1) ? 9600 : 115200;
        config.echo = pick(0, 3) != 0;
        config.line.latencyMs = pick(1, 16);
        config.line.phaseUs = pick(0, 16'000);
        config.timing.commandMs = pick(1, 40);
        // The image must still fit the original read window after its echo.
        const bool slow = config.module.baud == 9600;
        config.timing.readMs = slow ? pick(1, 5) : pick(5, 60);
        config.timing.pauseMs = slow ? pick(0, 3) : pick(0, 20);
        config.timing.pauseOn = pick(0, 1) ? "READ" : "";
        config.timing.lateFirstMs = pick(0, 1) ? pick(0, 700) : 0;
        expectSame(config, "seed " + std::to_string(seed) + " module " + config.module.hardware, dir);
    }
}

} // namespace
} // namespace tx

#include <gtest/gtest.h>

#include <functional>

#include "sim/sim_engine.h"

namespace tx {
namespace {

struct Timed {
    std::uint64_t at;
    std::string bytes;
    bool operator==(const Timed&) const = default;
};

// Everything the engine sends back, byte by byte with its time.
std::vector<Timed> drain(SimEngine& e) {
    std::vector<Timed> out;
    while (auto next = e.nextOutputUs()) out.push_back({*next, e.takeDue(*next)});
    return out;
}

// Bytes in with times, bytes out with times: the echo comes back as each byte crosses the wire
// (10 bit times at 9600 Bd = 1041 µs), the reply starts after the processing time and is paced
// at the module's rate; a second write made while the first is on the wire queues behind it.
TEST(SimEngine, TimesOfEchoAndReply) {
    SimConfig config = idealLine();
    config.module.hardware = "4.1";
    SimEngine e(config);
    e.receive(1000, ":", 9600);
    e.receive(1000, "\r", 9600);
    std::vector<Timed> expected{{2041, ":"}, {3082, "\r"}};
    std::uint64_t t = 3082 + 4000;
    for (char ch : std::string("HW4.1FW3.5\r\n")) expected.push_back({t += 1041, std::string(1, ch)});
    EXPECT_EQ(drain(e), expected);
}

TEST(SimEngine, NoEchoAndUnheardRate) {
    SimConfig config = idealLine();
    config.module.hardware = "6.0"; // listens at 115200
    config.echo = false;
    SimEngine e(config);
    e.receive(0, ":\r", 9600);
    EXPECT_FALSE(e.nextOutputUs());
    e.receive(100'000, ":\r", 115200);
    const auto out = drain(e);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front().at, 100'000 + 2 * 86 + 4000 + 86u);
}

// The realistic line: the converter hands bytes on in packets when its latency timer ticks or 62
// are pending; a module may answer its first ":" late, pause inside a reply and add text after the
// version fields. Each case gives the times packets reach the PC and how many bytes each holds.
TEST(SimEngine, LineModel) {
    struct Case {
        const char* name;
        std::function<void(SimConfig&)> shape;
        std::string command;
        std::vector<std::pair<std::uint64_t, std::size_t>> packets; // (time µs, bytes)
    } cases[] = {
        // Echo ":" CR at 1041/2082 µs and the 20-byte answer from 6082 µs: all by the 16 ms tick,
        // the rest at the 32 ms tick.
        {"16 ms latency", [](SimConfig&) {}, ":\r", {{16'000, 11}, {32'000, 11}}},
        {"1 ms latency", [](SimConfig& c) { c.line.latencyMs = 1; }, ":\r", {}},
        {"late first answer",
         [](SimConfig& c) { c.timing.lateFirstMs = 550; },
         ":\r",
         {{16'000, 2}, {560'000, 3}, {576'000, 16}, {592'000, 1}}},
        {"62-byte packets",
         [](SimConfig& c) { c.line.latencyMs = 255; },
         "READ\r",
         {{79'542, 62}, {144'084, 62}, {208'626, 62}, {255'000, 21}}},
        {"pause inside the image", [](SimConfig& c) { c.timing.pauseMs = 20; }, "READ\r", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimConfig config;
        config.module.hardware = "4.1";
        config.module.startInCommMode = true;
        c.shape(config);
        SimEngine e(config);
        e.receive(0, c.command, 9600);
        std::vector<std::pair<std::uint64_t, std::size_t>> packets;
        std::string all;
        std::uint64_t last = 0;
        while (auto next = e.nextOutputUs()) {
            ASSERT_GE(*next, last);
            last = *next;
            const std::string p = e.takeDue(*next);
            packets.emplace_back(*next, p.size());
            all += p;
            EXPECT_LE(p.size(), 62u);
        }
        // Nothing is lost or reordered by the packets, whatever the line.
        const std::string answer =
            c.command == ":\r" ? "HW4.1FW3.5 SN00417\r\n" : e.module().readReply(false);
        EXPECT_EQ(all, c.command + answer);
        if (!c.packets.empty()) {
            EXPECT_EQ(packets, c.packets);
        }
        if (config.line.latencyMs == 1) {
            for (const auto& [at, n] : packets) EXPECT_EQ(at % 1000, 0u) << at;
        }
        if (config.timing.pauseMs) {
            // The longest silence between packets is the pause, give or take the timer's ticks.
            std::uint64_t gap = 0, prev = packets.front().first;
            for (const auto& [at, n] : packets) {
                gap = std::max(gap, at - prev);
                prev = at;
            }
            EXPECT_GE(gap, 20'000u);
            EXPECT_LT(gap, 20'000u + 2 * 16'000u);
        }
    }
}

} // namespace
} // namespace tx

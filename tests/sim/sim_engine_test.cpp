#include <gtest/gtest.h>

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
    SimConfig config;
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
    SimConfig config;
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

} // namespace
} // namespace tx

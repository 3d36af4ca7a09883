#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

#include "cli/rate_cache.h"
#include "core/protocol/handshake.h"
#include "sim_cli_fixture.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

struct RateCacheTest : test::SimCliFixture {
    RateCacheTest() : SimCliFixture("ratecache") {}
    std::string cache() const { return (dir / "rates").string(); }
    std::string text() const {
        std::ifstream in(cache());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The virtual time one command takes.
    std::uint64_t timed(std::vector<std::string> args, int expected = 0) {
        const std::uint64_t start = clock.nowMs();
        EXPECT_EQ(run(std::move(args)), expected) << err.str();
        return clock.nowMs() - start;
    }
};

// A module at 115200 Bd is found at once once its cable's rate is kept; the original timing
// neither uses nor writes the file.
TEST_F(RateCacheTest, TheNextRunTriesTheRateTheModuleAnsweredAt) {
    module("6.0");
    EXPECT_GT(timed({"--rate-cache", cache(), "--compat-timing", "detect"}), 1000u); // five attempts at 9600
    EXPECT_FALSE(fs::exists(cache()));
    const std::uint64_t first = timed({"--rate-cache", cache(), "detect"});
    EXPECT_EQ(text(), std::string(SimDriver::kSerial) + " 115200\n");
    const std::uint64_t next = timed({"--rate-cache", cache(), "detect"});
    EXPECT_GE(first, kProbePhaseMs); // a whole probe phase at 9600 first
    EXPECT_LT(next, kProbeWindowMs); // found in the first window

    // A module at 9600 behind the same cable: the hint costs one probe phase and is replaced.
    module("4.1");
    timed({"--rate-cache", cache(), "detect"});
    EXPECT_EQ(text(), std::string(SimDriver::kSerial) + " 9600\n");
}

// The file is a hint: what is not understood is ignored, and an unusable file is no error.
TEST_F(RateCacheTest, FilesThatAreNotUnderstoodAreIgnored) {
    struct Case {
        const char* name;
        std::string content;
        std::optional<std::uint32_t> rate;
    } cases[] = {
        {"kept", "A1 115200\nB2 9600\n", 115200},
        {"other rate", "A1 57600\n", std::nullopt},
        {"extra field", "A1 115200 x\n", std::nullopt},
        {"not a number", "A1 fast\n", std::nullopt},
        {"too large", "A1 115200\n" + std::string(RateCache::kMaxFileBytes, '#'), std::nullopt},
    };
    for (const Case& c : cases) {
        std::ofstream(cache(), std::ios::trunc) << c.content;
        EXPECT_EQ(RateCache(cache()).rateFor("A1"), c.rate) << c.name;
    }
    EXPECT_EQ(RateCache(cache()).rateFor("A 1"), std::nullopt);
    EXPECT_FALSE(RateCache(cache()).remember("A\n1", 9600));
    EXPECT_FALSE(RateCache(cache()).remember("A1", 57600));

    fs::remove(cache());
    ASSERT_EQ(::mkfifo(cache().c_str(), 0600), 0);
    EXPECT_EQ(RateCache(cache()).rateFor("A1"), std::nullopt); // a FIFO is not opened
    fs::remove(cache());
    EXPECT_TRUE(RateCache(cache()).remember("A1", 9600));
    EXPECT_TRUE(RateCache(cache()).remember("B2", 115200));
    EXPECT_EQ(text(), "A1 9600\nB2 115200\n");
}

} // namespace
} // namespace tx

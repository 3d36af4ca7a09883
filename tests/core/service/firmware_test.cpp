/*
 * Tests FirmwareImage's signature check, version, size limit and block padding, then the XMODEM
 * sender. XmodemFixture plays a boot loader on the scripted cable: its responder keeps each
 * frame-sized write, answers it from the script or with ACK, answers EOT with eotReply, and can
 * echo the write and pace the reply per byte. run calls sendXmodem with the given rules and logs
 * every progress report, so the tests can check frames on the wire, block numbering, error
 * counting and the final code.
 */
#include <gtest/gtest.h>

#include <deque>

#include "core/service/firmware_image.h"
#include "core/service/xmodem.h"
#include "support/scripted_driver.h"

namespace tx {
namespace {

// The pattern i*13+1 fills the body, and the signature overwrites the first bytes.
std::string imageBytes(std::size_t size, const std::string& signature = "HW4.0FW3.6") {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + 1);
    bytes.replace(0, signature.size(), signature);
    return bytes;
}

TEST(FirmwareImage, SignatureAndVersion) {
    FirmwareImage image;
    EXPECT_EQ(image.assign(*servicePage(40), imageBytes(300)), "");
    // The version is the part after FW in the signature: "HW4.0FW3.6" gives "3.6".
    EXPECT_EQ(image.version(), "3.6");
    EXPECT_EQ(image.size(), 300u);

    // An empty signature leaves the start untouched, so the only signature is the one placed at
    // offset 200.
    std::string late = imageBytes(300, "");
    late.replace(200, 10, "HW6.0FW1.2");
    EXPECT_EQ(image.assign(*servicePage(60), late), "");
    EXPECT_EQ(image.version(), "1.2");

    // A file for another module is refused and leaves nothing to upload.
    struct Case {
        int page;
        const char* text;
    } refused[] = {{10, "Neplatný soubor s firmware pro Ostrel modul v1.x !!!"},
                   {20, "Neplatný soubor s firmware pro Halvo v2.x !!!"},
                   {40, "Neplatný soubor s firmware pro Orvak v4.x !!!"},
                   {60, "Neplatný soubor s firmware pro Orvak v6.x !!!"}};
    for (const Case& c : refused) {
        // "HW5.0" suits none of the pages; a refused assign also clears the image loaded before,
        // so nothing is left to upload.
        EXPECT_EQ(image.assign(*servicePage(c.page), imageBytes(300, "HW5.0FW1.0")), c.text);
        EXPECT_FALSE(image.loaded());
        EXPECT_EQ(image.size(), 0u);
    }
    // Going by the message, kMaxSize is 1048577 and the file is one byte more.
    EXPECT_EQ(image.assign(*servicePage(40), imageBytes(FirmwareImage::kMaxSize + 1)),
              "Soubor s firmware je příliš velký (1048578 b, nejvýše 1048577 b) !!!");
    EXPECT_FALSE(image.loaded());
}

TEST(FirmwareImage, BlocksArePaddedOnlyAtTheEnd) {
    struct Case {
        std::size_t size;
        std::size_t blocks;
    } cases[] = {{256, 2}, {129, 2}, {128, 1}, {300, 3}};
    for (const Case& c : cases) {
        FirmwareImage image;
        const std::string bytes = imageBytes(c.size);
        ASSERT_EQ(image.assign(*servicePage(40), bytes), "");
        EXPECT_EQ(image.blockCount(), c.blocks) << c.size;
        std::string last = image.block(c.blocks - 1);
        // For 300 bytes: 3 blocks, 300 − 256 = 44 bytes in the last, followed by 84 bytes of 0x1A;
        // for 256, inLast is 128 and nothing is padded.
        const std::size_t inLast = c.size - (c.blocks - 1) * 128;
        EXPECT_EQ(last.substr(0, inLast), bytes.substr((c.blocks - 1) * 128));
        EXPECT_EQ(last.substr(inLast), std::string(128 - inLast, '\x1A'));
    }
}

TEST(Xmodem, BlockFrame) {
    std::string data(128, '\0');
    for (int i = 0; i < 128; ++i) data[i] = static_cast<char>(i);
    // A frame is 132 bytes: 0x01, the block number, its complement (0xFE for 1), 128 data bytes
    // and a checksum byte.
    const std::string b = xmodem::block(1, data);
    ASSERT_EQ(b.size(), 132u);
    EXPECT_EQ(b.substr(0, 3), std::string("\x01\x01\xFE", 3));
    EXPECT_EQ(b.substr(3, 128), data);
    // The checksum is the data's byte sum mod 256: 0 + 1 + … + 127 = 8128, which is 192 mod 256.
    EXPECT_EQ(static_cast<std::uint8_t>(b[131]), static_cast<std::uint8_t>(127 * 128 / 2));
    // Block index i is sent as number (i + 1) mod 256.
    EXPECT_EQ(xmodem::numberOf(0), 1);
    EXPECT_EQ(xmodem::numberOf(254), 255);
    EXPECT_EQ(xmodem::numberOf(255), 0); // the 256th block
    EXPECT_EQ(xmodem::numberOf(256), 1);
}

// A boot loader on the scripted cable: it echoes every frame (when `echo`) and answers each
// block with the next scripted reply, ACK once the script runs out; EOT gets `eotReply`.
struct XmodemFixture : ::testing::Test {
    test::ScriptedDriver drv;
    D2xxUnit unit{drv};
    Transport link{unit};
    std::deque<std::string> script;
    bool echo = true;
    // EOT is answered with ACK unless a test changes it.
    std::string eotReply = "\x06";
    std::uint64_t byteGapMs = 0; // 1 ms a byte is the pace of 9600 baud
    std::vector<std::string> received;
    std::vector<std::pair<std::size_t, std::size_t>> progress;

    void SetUp() override {
        drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
        ASSERT_EQ(unit.openByDescription("TX_BRIDGE v2.0"), FT_OK);
        unit.setBaudRate(115200);
        unit.setTimeouts(100, 100);
        drv.responder = [this](test::ScriptedDriver& d, std::string_view w) {
            std::string answer;
            // Writes are told apart by size alone: 132-byte writes are block frames, EOT gets its
            // own reply, and any other write gets only its echo.
            if (w.size() == xmodem::kFrameSize) {
                received.emplace_back(w);
                answer = "\x06";
                if (!script.empty()) {
                    answer = script.front();
                    script.pop_front();
                }
            } else if (w == "\x04") {
                answer = eotReply;
            }
            // The echo comes first and the answer follows it, so the sender must get past the echo
            // before it reaches the reply.
            d.reply(2, (echo ? std::string(w) : std::string()) + answer, byteGapMs);
        };
    }
    // Going by the ErrorCounting cases: the flag makes an empty reply count as ACK, the second
    // value bounds NAK-type errors and the third bounds unknown replies.
    XmodemOutcome run(const FirmwareImage& image, XmodemRules rules = {true, 3, 10}) {
        return sendXmodem(link, image, rules, [this](std::size_t s, std::size_t t) {
            progress.push_back({s, t});
        });
    }
};

TEST_F(XmodemFixture, UploadsEveryBlockWithWrappingNumbers) {
    FirmwareImage image;
    // 256 × 128 + 5 bytes give 257 blocks, the last holding 5 bytes, so numbering passes 255 and
    // wraps.
    ASSERT_EQ(image.assign(*servicePage(40), imageBytes(256 * 128 + 5)), "");
    const XmodemOutcome out = run(image);
    EXPECT_EQ(out.code, 7);
    EXPECT_TRUE(out.moduleRestarted);
    ASSERT_EQ(received.size(), 257u);
    // Index 254 is numbered 255, index 255 wraps to 0 with complement 0xFF, and index 256 is
    // numbered 1.
    EXPECT_EQ(received[254][1], '\xFF');
    EXPECT_EQ(received[255][1], '\x00');
    EXPECT_EQ(received[255][2], '\xFF');
    EXPECT_EQ(received[256][1], '\x01');
    ASSERT_EQ(progress.size(), 257u);
    // Progress counts bytes but stops at the image size, so the final report is the size, not 257
    // × 128.
    EXPECT_EQ(progress.back(), std::make_pair(image.size(), image.size()));
    EXPECT_EQ(progress[0], std::make_pair(std::size_t{128}, image.size()));
    // The transfer ends by writing EOT.
    EXPECT_EQ(drv.writes.back().bytes, "\x04");
}

TEST_F(XmodemFixture, ExactMultipleSendsNoPaddedBlock) {
    const std::pair<std::size_t, std::size_t> cases[] = {{256, 2}, {129, 2}, {128, 1}};
    for (auto [size, frames] : cases) {
        received.clear();
        FirmwareImage image;
        ASSERT_EQ(image.assign(*servicePage(40), imageBytes(size)), "");
        EXPECT_EQ(run(image).code, 7);
        EXPECT_EQ(received.size(), frames) << size;
        // Advancing the virtual clock between runs, with the receive buffer purged in
        // ErrorCounting, keeps replies left from one run away from the next.
        drv.virtualClock.sleepMs(1000);
    }
}

TEST_F(XmodemFixture, ErrorCounting) {
    struct Case {
        std::vector<std::string> replies;
        XmodemRules rules;
        int code;
        std::size_t frames; // block frames on the wire
    } cases[] = {
        {{"\x15", "\x15", "\x15", "\x06"}, {true, 3, 10}, 7, 5},  // three NAKs, then ACK: goes on
        {{"\x15", "\x15", "\x15", "\x15"}, {true, 3, 10}, 25, 4}, // the fourth NAK ends it
        {{std::string(1, '\0'), "\x15", std::string(1, '\0'), "\x15"}, {true, 3, 10}, 25, 4},
        {{"\x15", "\x15", "\x06", "\x15", "\x15", "\x15"}, {true, 3, 10}, 7, 7}, // ACK resets the count
        {{"", "", "", ""}, {true, 3, 10}, 7, 2},                                 // empty counts as ACK
        {{"", "", "", "", "", "", ""}, {false, 6, 10}, 25, 7}, // telemetry: empty is an error
        {{"??", "??", "??"}, {true, 3, 2}, 25, 3},             // other replies are bounded
        {{"??", "??", "\x06"}, {true, 3, 2}, 7, 4},
    };
    // Each case sends 200 bytes, so two blocks. For NAK, NAK, ACK, NAK, NAK, NAK: block 1 goes out
    // three times, then block 2 is NAKed three times and ACKed by default on its fourth send, so 3
    // + 4 = 7 frames.
    for (const Case& c : cases) {
        received.clear();
        script.assign(c.replies.begin(), c.replies.end());
        FirmwareImage image;
        ASSERT_EQ(image.assign(*servicePage(40), imageBytes(200)), "");
        const XmodemOutcome out = run(image, c.rules);
        EXPECT_EQ(out.code, c.code) << testing::PrintToString(c.replies);
        EXPECT_EQ(received.size(), c.frames) << testing::PrintToString(c.replies);
        drv.virtualClock.sleepMs(1000);
        drv.purgeReceive();
    }
}

TEST_F(XmodemFixture, WithoutEchoAndUnconfirmedEnd) {
    echo = false;
    // Without echo, an EOT reply that begins with another EOT before the ACK is still accepted.
    eotReply = "\x04\x06";
    FirmwareImage image;
    ASSERT_EQ(image.assign(*servicePage(60), imageBytes(129, "HW6.0FW1.0")), "");
    EXPECT_EQ(run(image).code, 7);
    ASSERT_EQ(received.size(), 2u);
    // The second frame holds one data byte after the 3-byte header, then 127 bytes of 0x1A.
    EXPECT_EQ(received[1].substr(4, 127), std::string(127, '\x1A'));

    eotReply = "\x15";
    received.clear();
    const XmodemOutcome out = run(image);
    // A NAK to EOT gives 23, yet moduleRestarted still reports true.
    EXPECT_EQ(out.code, 23);
    EXPECT_TRUE(out.moduleRestarted);
}

// At 9600 baud the echo of a block (137 ms) outlasts the 100 ms read window: the original timing
// takes the cut echo for an unknown reply and gives up; the wire-driven receive waits for the rest.
TEST_F(XmodemFixture, SlowEchoOutlastsTheReadWindow) {
    // One millisecond per byte paces the echo and the reply.
    byteGapMs = 1;
    FirmwareImage image;
    ASSERT_EQ(image.assign(*servicePage(40), imageBytes(300)), "");
    EXPECT_EQ(run(image).code, 7);
    EXPECT_EQ(received.size(), 3u);

    drv.virtualClock.sleepMs(1000);
    drv.purgeReceive();
    link.setCompatTiming(true);
    // With compat timing the same slow replies end the run with 25.
    EXPECT_EQ(run(image).code, 25);
}

TEST_F(XmodemFixture, FailedSendEndsAfterThePass) {
    // With the driver's writeLimit at 10, the 8-block transfer ends with 23 after counting one
    // block sent.
    drv.writeLimit = 10;
    FirmwareImage image;
    ASSERT_EQ(image.assign(*servicePage(40), imageBytes(1000)), "");
    const XmodemOutcome out = run(image);
    EXPECT_EQ(out.code, 23);
    EXPECT_EQ(out.blocksSent, 1u);
}

} // namespace
} // namespace tx

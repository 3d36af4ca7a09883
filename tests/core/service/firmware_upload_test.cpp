/*
 * Tests uploadFirmware's whole sequence on the scripted cable, from cable detection through the
 * module's start commands to the XMODEM transfer. The fixture attaches a ModuleScript for command
 * words, then wraps its responder so block frames and EOT are acknowledged and kept while every
 * other write still reaches the script. UploadHost records progress and result codes and can ask
 * for a stop after a set number of progress calls. The tests check the result codes for each start
 * refusal, the telemetry boot loader path and its bounded wait, and the timeouts in force when the
 * upload ends.
 */
#include <gtest/gtest.h>

#include "core/protocol/module_script.h"
#include "core/protocol/operation_host.h"
#include "core/protocol/session.h"
#include "core/service/firmware_upload.h"
#include "core/service/xmodem.h"

namespace tx {
namespace {

// Records progress and answers the stop request once `stopAfter` progress calls were made.
struct UploadHost final : OperationHost {
    std::vector<std::pair<std::size_t, std::size_t>> progressed;
    std::vector<std::uint8_t> results;
    int stopAfter = -1;
    void SetOperationControlsEnabled(bool) override {}
    void versionsChanged(const VersionOutcome&) override {}
    void ShowResult(const ResultMessage& m) override { results.push_back(m.code); }
    int currentPage() const override { return 40; }
    void progress(std::size_t done, std::size_t total) override { progressed.push_back({done, total}); }
    bool stopRequested() override {
        // With stopAfter at −1 no stop is ever requested; with 1, a stop is requested from the
        // second progress call on.
        return stopAfter >= 0 && static_cast<int>(progressed.size()) > stopAfter;
    }
};

std::string imageBytes(std::size_t size, const std::string& signature) {
    // The 0x55 filler comes after the signature, which sits at the start.
    std::string bytes(size, '\x55');
    bytes.replace(0, signature.size(), signature);
    return bytes;
}

// A boot loader behind the scripted cable: command words by the script, every XMODEM block
// acknowledged and kept, EOT acknowledged.
struct UploadFixture : ::testing::Test {
    test::ScriptedDriver drv;
    D2xxUnit unit{drv};
    Session session{unit};
    test::ModuleScript module;
    UploadHost host;
    std::vector<std::string> blocks;

    void SetUp() override {
        drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
        ASSERT_TRUE(session.detectCable().lock == LockDecision::Unlock);
        module.attach(drv);
        // The module script's responder is captured before it is replaced, so attach must run
        // first; otherwise command words would go unanswered.
        drv.responder = [this, script = drv.responder](test::ScriptedDriver& d, std::string_view w) {
            if (w.size() == xmodem::kFrameSize) {
                blocks.emplace_back(w);
                return d.reply(5, "\x06");
            }
            if (w == "\x04") return d.reply(5, "\x06");
            script(d, w);
        };
    }
    FirmwareUploadOutcome upload(int page, std::size_t size, const std::string& signature) {
        FirmwareImage image;
        // EXPECT rather than ASSERT, since a fatal assertion cannot return from a helper that
        // returns a value.
        EXPECT_EQ(image.assign(*servicePage(page), imageBytes(size, signature)), "");
        return uploadFirmware(session, host, *servicePage(page), image);
    }
};

TEST_F(UploadFixture, SwitchUploadEvenFromUnsupportedFirmware) {
    module.on(":\r", "HW4.1FW3.6\r"); // firmware newer than supported: the upload still runs
    // A NAK to FWWRT lets the transfer begin.
    module.on("FWWRT\r", "\x15");
    const FirmwareUploadOutcome out = upload(40, 300, "HW4.0FW3.7");
    EXPECT_EQ(out.code, 7);
    EXPECT_EQ(host.results, (std::vector<std::uint8_t>{7}));
    ASSERT_EQ(blocks.size(), 3u);
    // 300 bytes make 3 blocks; the last holds 44 data bytes after its 3-byte header, then 84 bytes
    // of 0x1A and the checksum, which is compared with itself.
    EXPECT_EQ(blocks[2].substr(3 + 44), std::string(84, '\x1A') + blocks[2].back());
    EXPECT_EQ(host.progressed.back(), std::make_pair(std::size_t{300}, std::size_t{300}));
    // One progress call per block, the last at 300 of 300.
    EXPECT_EQ(host.progressed.size(), 3u);
    EXPECT_FALSE(session.ModuleInCommMode);
    // After the upload the cable is left with 250 ms read and 150 ms write timeouts.
    EXPECT_EQ(drv.readTimeoutMs, 250u);
    EXPECT_EQ(drv.writeTimeoutMs, 150u);
}

TEST_F(UploadFixture, StartRefusals) {
    struct Case {
        int page;
        const char* hello;
        std::string reply; // to "FWWRT" CR; empty: no reply
        std::uint8_t code;
    } cases[] = {
        {40, "HW4.0FW3.0\r", "", 22},
        {40, "HW4.0FW3.0\r", "EREFB\r", 26},
        {40, "HW4.0FW3.0\r", "UNKNOWNORDER\r", 29},
        {40, "HW4.0FW3.0\r", "\x15\x15", 23},
        {20, "HW2.1FW1.0\r", "UNSUPPORTED\r", 30},
        {20, "HW2.2FW1.0\r", "\x15", 31}, // the sound upload takes hardware 2.0 and 2.1 only
        {60, "HW4.0FW3.0\r", "\x15", 31},
        {60, "", "\x15", 20},
    };
    // Each refusal, whether the module's reply to FWWRT, a missing reply, a hardware version the
    // page does not take or no hello at all, ends with its own code before any block is sent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        module.answers.clear();
        // An empty hello leaves ":" CR unanswered.
        if (*c.hello) module.on(":\r", c.hello);
        if (!c.reply.empty()) module.on("FWWRT\r", c.reply);
        blocks.clear();
        // The signature matches the page, so assign succeeds and only the module's answers decide
        // the case.
        const std::string signature = std::string("HW") + servicePage(c.page)->signatureDigit + ".0FW1.0";
        EXPECT_EQ(upload(c.page, 200, signature).code, c.code);
        EXPECT_TRUE(blocks.empty());
        // The 250 ms read timeout is in place after a refused start too.
        EXPECT_EQ(drv.readTimeoutMs, 250u);
    }
}

TEST_F(UploadFixture, TelemetryBootLoaderAndStop) {
    // The module answers FWWRT with "?", and answers ACK with a boot banner followed by NAK.
    module.moduleBaud = 115200;
    module.on("FWWRT\r", "?");
    module.on("\x06", "TlmBoot 1.0\r\n\x15");
    host.stopAfter = 1; // the user stops during the transfer: it runs to its end, then 35
    const FirmwareUploadOutcome out = upload(10, 1000, "HW1.0FW2.0");
    // The stop does not cut the transfer short: all 8 blocks of 1000 bytes go out, then the code
    // is 35.
    EXPECT_EQ(out.code, 35);
    EXPECT_EQ(blocks.size(), 8u);
    // The cable is left at the module's 115200 baud.
    EXPECT_EQ(drv.baud, 115200u);
    EXPECT_EQ(drv.readTimeoutMs, 250u);

    // A boot loader of another module.
    module.answers["\x06"] = {{"Boot\r\n\x15"}};
    host.stopAfter = -1;
    blocks.clear();
    const FirmwareUploadOutcome other = upload(10, 1000, "HW1.0FW2.0");
    EXPECT_EQ(other.code, 0);
    EXPECT_EQ(other.message, "Nepřipojen podporovaný telemetrický modul !!!");
    EXPECT_TRUE(blocks.empty());
}

TEST_F(UploadFixture, TelemetryStartWaitIsBounded) {
    module.moduleBaud = 115200;
    const std::uint64_t start = drv.virtualClock.nowMs();
    const FirmwareUploadOutcome out = upload(10, 200, "HW1.0FW2.0");
    EXPECT_EQ(out.message, "Nepřipojen podporovaný telemetrický modul !!!");
    // With no scripted answers the wait takes at least kBootWaitLimitMs and ends within 2 s after
    // it.
    EXPECT_GE(drv.virtualClock.nowMs() - start, kBootWaitLimitMs);
    EXPECT_LT(drv.virtualClock.nowMs() - start, kBootWaitLimitMs + 2000);
}

} // namespace
} // namespace tx

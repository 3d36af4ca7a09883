/*
 * Runs serviceRead, serviceWrite, hardwareReset and measureVoltage through a Session on a scripted
 * D2xx driver, with a ModuleScript answering each frame and a RecordingHost taking host events.
 * Each test first registers the reply to the ":\r" handshake, whose hardware and firmware text
 * chooses the module generation. It then registers the reply to the command under test and checks
 * the returned code and the frames written. SetUp must detect the cable and reach Unlock before
 * the script is attached, so every test starts with an unlocked session. Replies and frames are
 * built byte for byte here, with their sums and CRC8.
 */
#include <gtest/gtest.h>

#include "core/protocol/crc8.h"
#include "core/protocol/hex.h"
#include "core/protocol/module_script.h"
#include "core/protocol/recording_host.h"
#include "core/protocol/session.h"
#include "core/service/service_operations.h"
#include "filled_image.h"

namespace tx {
namespace {

// A read reply as a module sends it: `shown` bytes from address 1, the reference byte, the
// checksum and the trailer pairs, CR.
std::string readReply(const std::vector<std::uint8_t>& shown, std::uint8_t reference, int trailerPairs) {
    // Copies `shown` so the reference byte and the checksum can be appended without touching the
    // caller's block.
    std::vector<std::uint8_t> d = shown;
    d.push_back(reference);
    std::uint8_t sum = 0;
    // The checksum is the 8-bit sum of every shown byte plus the reference, wrapping modulo 256,
    // so 0xFF + 0x02 gives 0x01.
    for (std::uint8_t b : d) sum = static_cast<std::uint8_t>(sum + b);
    d.push_back(sum);
    // Each trailer pair is two '0' hex digits, so two pairs add "0000" before the CR.
    return toHex(d) + std::string(2 * trailerPairs, '0') + "\r";
}

// Address a of the block is m[a-1], and byte i holds i*5+1 truncated to 8 bits (1, 6, 11, ...).
// The reference goes at the integrity address and its copy, reference minus 27, goes at the next
// address.
std::vector<std::uint8_t> memory(int length, int integrityAddress, std::uint8_t reference) {
    std::vector<std::uint8_t> m;
    for (int i = 0; i < length; ++i) m.push_back(static_cast<std::uint8_t>(i * 5 + 1));
    m[integrityAddress - 1] = reference;
    // For 0x9C the copy is 0x81; for 0x0B the subtraction wraps to 0xF0.
    m[integrityAddress] = static_cast<std::uint8_t>(reference - 27);
    return m;
}

// Each test gets a fresh driver, unit, session, script and host, so no writes or answers carry
// over between tests.
struct ServiceFixture : ::testing::Test {
    test::ScriptedDriver drv;
    D2xxUnit unit{drv};
    Session session{unit};
    test::ModuleScript module;
    test::RecordingHost host;

    void SetUp() override {
        // The one listed device is what detectCable sees; if it does not unlock, the ASSERT stops
        // the test in SetUp.
        drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
        ASSERT_TRUE(session.detectCable().lock == LockDecision::Unlock);
        module.attach(drv);
    }
    // Frames written after the handshake, in order.
    std::vector<std::string> written() const {
        std::vector<std::string> out;
        for (const auto& w : drv.writes)
            if (w.bytes != ":\r") out.push_back(w.bytes);
        return out;
    }
};

// An intact block gives code 5 without asking. A damaged copy asks once: Yes gives 9 and writes
// the repaired copy, No gives 5 and keeps the bytes as read.
TEST_F(ServiceFixture, ReadAndRepairDecision) {
    struct Case {
        int page;
        const char* hello;
        std::uint8_t reference;
        bool damage;
        int answer; // -1 not asked expected, 0 No, 1 Yes
        std::uint8_t code;
    } cases[] = {
        {40, "HW4.1FW3.5\r", 0x9C, false, -1, 5},
        {40, "HW4.1FW3.5\r", 0x9C, true, 1, 9},
        {40, "HW4.1FW3.5\r", 0x9C, true, 0, 5},
        {60, "HW6.0FW1.0\r", 0x0B, false, -1, 5}, // X below 27: the copy is 0xF0
        {60, "HW6.0FW1.0\r", 0x0B, true, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const ServicePage& page = *servicePage(c.page);
        std::vector<std::uint8_t> m =
            memory(page.type->serviceBlockLength, page.integrityAddress, c.reference);
        // Flipping bit 4 of the copy at integrityAddress+1 breaks the reference-minus-27 relation,
        // and this is what makes serviceRead ask.
        if (c.damage) m[page.integrityAddress] ^= 0x10;
        // Clearing the answers stops the previous case's handshake and READ replies from answering
        // this case.
        module.answers.clear();
        module.on(":\r", c.hello);
        // The reply is built from the possibly damaged block and the intact reference, so its
        // checksum still matches and only the copy is wrong.
        module.on("READ\r", readReply(m, c.reference, page.type->trailerPairs));

        MemoryImage image;
        int asked = 0;
        // The callback counts the questions and answers Yes only for cases with answer 1.
        const std::uint8_t code = serviceRead(session, host, page, image, [&] {
            ++asked;
            return c.answer == 1;
        });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(asked, c.answer < 0 ? 0 : 1);
        EXPECT_TRUE(image.enabled());
        // Address 0 stays empty because the block is loaded from address 1 on.
        EXPECT_EQ(image.text(0), "");
        EXPECT_EQ(image.byte(1), m[0]);
        const std::uint8_t copy = static_cast<std::uint8_t>(c.reference - 27);
        EXPECT_EQ(image.byte(page.integrityAddress + 1), c.answer == 1 ? copy : m[page.integrityAddress]);
    }
}

// "0102\r" is far too short for the page 30 block, so the read fails with 21 and the image must
// equal its copy taken beforehand.
TEST_F(ServiceFixture, FailedReadLeavesTheImage) {
    module.on(":\r", "HW3.1FW5.2\r");
    module.on("READ\r", "0102\r");
    MemoryImage image;
    image.setText(5, "AB");
    const MemoryImage before = image;
    // The empty callback is never called on this path, because calling an empty std::function
    // would throw.
    EXPECT_EQ(serviceRead(session, host, *servicePage(30), image, {}), 21);
    EXPECT_EQ(image, before);

    // Generation 3 reads only from firmware 5.0 on.
    module.answers.clear();
    module.on(":\r", "HW3.1FW4.9\r");
    EXPECT_EQ(serviceRead(session, host, *servicePage(30), image, {}), 32);
    // The one entry is the READ of the first call; the call refused for its firmware writes
    // nothing after its handshake.
    EXPECT_EQ(written().size(), 1u) << "nothing but the handshake after the refusal";
}

using test::filledImage;

// The hexadecimal frame is the header 04 01 5F (0x5F = 95 cells), the 95 cell texts and the CRC8
// as hex, then CR.
TEST_F(ServiceFixture, WriteFramesByteForByte) {
    // Generation 4: hexadecimal text, two receives, the second counts.
    module.on(":\r", "HW4.1FW3.5\r");
    module.on("WRITE\r", "OK\r");
    const MemoryImage image = filledImage(255);
    std::string hex = "04015F";
    std::string bytes = {'\x04', '\x01', '\x5F'};
    for (int a = 1; a <= 95; ++a) {
        hex += image.text(a);
        // Byte a*3, truncated to 8 bits, stands for cell a of filledImage(255) (a = 90 gives
        // 0x0E), and the CRC is taken over these raw bytes, header included, not over the hex
        // text.
        bytes.push_back(static_cast<char>(a * 3));
    }
    appendHex(hex, crc8(bytes));
    hex += '\r';
    // The first reply after the frame does not count, the second does.
    drv.responder = [&, inner = drv.responder](test::ScriptedDriver& d, std::string_view w) {
        if (w == hex) {
            d.reply(20, "OK\r");
            d.reply(600, "OKWRT\r");
            return;
        }
        inner(d, w);
    };
    ServiceWriteOutcome out = serviceWrite(session, host, *servicePage(40), image);
    // Code 6 comes from the later "OKWRT" reply, which shows that the first "OK" after the frame
    // was not taken as the result.
    EXPECT_EQ(out.code, 6);
    EXPECT_EQ(written(), (std::vector<std::string>{"WRITE\r", hex}));

    // Generation 6: 244 raw bytes, one receive after 350 ms.
    drv.writes.clear();
    module.answers.clear();
    module.on(":\r", "HW6.0FW1.0\r");
    module.on("WRITE\r", "OK\r");
    // The raw frame is the header 06 01 EF (0xEF = 239 cells), then the cell bytes, the CRC8 over
    // header and data, and CR.
    std::string frame = {'\x06', '\x01', '\xEF'};
    for (int a = 1; a <= 239; ++a) frame.push_back(static_cast<char>(a * 3));
    frame.push_back(static_cast<char>(crc8(frame)));
    frame.push_back('\r');
    drv.responder = [&, inner = drv.responder](test::ScriptedDriver& d, std::string_view w) {
        if (w == frame) return d.reply(100, "OKWRT\r");
        inner(d, w);
    };
    out = serviceWrite(session, host, *servicePage(60), image);
    EXPECT_EQ(out.code, 6);
    ASSERT_EQ(written().size(), 2u);
    // 244 is 3 header bytes, 239 data bytes, the CRC byte and the CR.
    EXPECT_EQ(written()[1].size(), 244u);
    EXPECT_EQ(written()[1], frame);
}

// Silence gives 22 on generations 2 and 4, and UNKNOWNORDER and ERVER give 29 and 31 there;
// generations 3 and 6 report 23 both for silence and for UNKNOWNORDER.
TEST_F(ServiceFixture, WriteJudgesTheReplyToWrite) {
    struct Case {
        int page;
        const char* hello;
        std::string reply;
        std::uint8_t code;
    } cases[] = {
        {40, "HW4.1FW3.5\r", "", 22},
        {20, "HW2.2FW1.0\r", "", 22},
        {40, "HW4.1FW3.5\r", "UNKNOWNORDER\r", 29},
        {40, "HW4.1FW3.5\r", "ERVER\r", 31},
        {30, "HW3.1FW5.2\r", "", 23},
        {60, "HW6.0FW1.0\r", "UNKNOWNORDER\r", 23},
    };
    const MemoryImage image = filledImage(255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        drv.writes.clear();
        module.answers.clear();
        module.on(":\r", c.hello);
        if (!c.reply.empty()) module.on("WRITE\r", c.reply);
        EXPECT_EQ(serviceWrite(session, host, *servicePage(c.page), image).code, c.code);
        // In every case the data frame is held back because no "OK" came to WRITE.
        EXPECT_EQ(written(), (std::vector<std::string>{"WRITE\r"})) << "no frame without OK";
    }
}

TEST_F(ServiceFixture, WriteRefusesAnIncompleteCellBeforeOpening) {
    MemoryImage image = filledImage(95);
    // A one-digit text makes cell 20 incomplete, which serviceWrite refuses by naming the address.
    image.setText(20, "4");
    // The counters are read after SetUp's detection, so the checks compare only what this call
    // adds.
    const int opens = drv.opens;
    const std::size_t writes = drv.writes.size();
    const ServiceWriteOutcome out = serviceWrite(session, host, *servicePage(50), image);
    // Code 0 with a refusal text means nothing was sent; the result is not success.
    EXPECT_EQ(out.code, 0);
    EXPECT_NE(out.refusal.find("adrese 20"), std::string::npos);
    EXPECT_EQ(drv.writes.size(), writes);
    EXPECT_EQ(drv.opens, opens);
    EXPECT_TRUE(host.events.empty()) << "the pages were not even locked";
}

TEST_F(ServiceFixture, ResetAndVoltage) {
    struct Case {
        int page;
        const char* hello;
        const char* command;
        std::string reply;
        std::uint8_t code;
    } cases[] = {
        {40, "HW4.1FW3.5\r", "HWRESET\r", "OK\r", 0},
        {40, "HW4.1FW3.5\r", "HWRESET\r", "UNKNOWNORDER\r", 29},
        {40, "HW4.1FW3.5\r", "HWRESET\r", "", 22},
        {40, "HW4.1FW3.5\r", "READUCC\r", "742\rOK\r", 0},
        {60, "HW6.0FW1.0\r", "READUCC\r", "615#OK\r", 0},
        {20, "HW2.2FW1.0\r", "READUCC\r", "OK\r", 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        module.answers.clear();
        module.on(":\r", c.hello);
        if (!c.reply.empty()) module.on(c.command, c.reply);
        const ServicePage& page = *servicePage(c.page);
        if (std::string(c.command) == "HWRESET\r") {
            const ResetOutcome r = hardwareReset(session, host, page);
            EXPECT_EQ(r.code, c.code);
            // done is true exactly when the code is 0.
            EXPECT_EQ(r.done, c.code == 0);
        } else {
            MemoryImage image;
            VoltageCorrection v(page);
            EXPECT_EQ(measureVoltage(session, host, page, v, image), c.code);
            if (c.code == 0) {
                // A fresh measurement with correction 0 shows green, as the VoltageCorrection
                // tests also check.
                EXPECT_EQ(v.colour(), VoltageColour::Green);
            }
        }
    }
}

TEST_F(ServiceFixture, TelemetryResetWaitsASecond) {
    module.on(":\r", "HW1.0FW1.0\r");
    // The reply arrives after 900; it is still caught because the telemetry page waits before it
    // receives.
    module.on("HWRESET\r", "OK\r", 900); // too late for a receive started at once
    EXPECT_TRUE(hardwareReset(session, host, *servicePage(10)).done);
}

} // namespace
} // namespace tx

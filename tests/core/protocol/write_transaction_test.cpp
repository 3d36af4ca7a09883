/*
 * Tests WriteTransaction, which sends "WRITE" CR, then the frame from buildFrame, and turns the
 * module's reply words into a result code stored in ResultCode. Variants A to F differ in whether
 * and how the reply to "WRITE" is read, which reply words count, and whether a "#" is required.
 * The same fixture also covers commandExchange and the result code that ReadTransaction stores.
 * WriteFixture opens the cable directly, with no operation frame. Its frame() builds the same
 * bytes the transaction sends, so the scripted module can answer exactly that frame.
 */
#include <gtest/gtest.h>

#include "core/protocol/command_exchange.h"
#include "core/protocol/frames.h"
#include "core/protocol/protocol_fixture.h"
#include "core/protocol/read_transaction.h"
#include "core/protocol/write_transaction.h"

namespace tx {
namespace {

struct WriteFixture : test::ProtocolFixture {
    const std::vector<std::uint8_t> data{1, 2, 3, 4};

    void SetUp() override {
        ProtocolFixture::SetUp();
        open();
    }
    // Each request carries the fixed 4 data bytes and success code 2, so a success returns 2; the
    // type and encoding default to 0x04 and hex text.
    WriteRequest request(WriteVariant v, std::uint8_t type = 0x04, FrameEncoding e = FrameEncoding::HexText) {
        WriteRequest r;
        r.variant = v;
        r.typeCode = type;
        r.encoding = e;
        r.data = data;
        r.successCode = 2;
        return r;
    }
    std::string frame(const WriteRequest& r) {
        // The optional is dereferenced without a check, so this helper is only for data that fits
        // in a frame.
        return *buildFrame(r.typeCode, r.address, r.data, r.encoding);
    }
};

TEST_F(WriteFixture, VariantsAndReplyWords) {
    struct Case {
        const char* name;
        WriteVariant variant;
        const char* toWrite; // reply to "WRITE" CR; nullptr: none
        const char* toFrame; // reply to the frame
        std::uint8_t code;
        bool frameSent;
    } cases[] = {
        {"A written", WriteVariant::A, "OK\r", "OKWRT\r", 2, true},
        {"A OKWRT counts as OK", WriteVariant::A, "OKWRT\r", "OKWRT\r", 2, true},
        {"A refused", WriteVariant::A, "OK\r", "ERVER\r", 31, true},
        {"A crc", WriteVariant::A, "OK\r", "ERCRC\r", 21, true},
        {"A nothing after the frame", WriteVariant::A, "OK\r", "", 23, true},
        {"A unknown order", WriteVariant::A, "UNKNOWNORDER\r", "OKWRT\r", 29, false},
        {"A no OK: first reply judged", WriteVariant::A, "ERVER\r", "OKWRT\r", 31, false},
        {"A silent module", WriteVariant::A, nullptr, "OKWRT\r", 23, false},
        {"B unknown order is judged", WriteVariant::B, "UNKNOWNORDER\r", "OKWRT\r", 23, false},
        {"B written", WriteVariant::B, "OK\r", "OKWRT\r", 2, true},
        {"C short words", WriteVariant::C, nullptr, "OKW\r", 2, true},
        {"C refused by first letters", WriteVariant::C, nullptr, "ERV\r", 31, true},
        {"D needs the hash", WriteVariant::D, nullptr, "OKWRT\r", 23, true},
        {"D written", WriteVariant::D, nullptr, "#OKWRT\r", 2, true},
        {"D crc", WriteVariant::D, nullptr, "#ERCRC\r", 21, true},
        {"E written", WriteVariant::E, nullptr, "OKWRT\r", 2, true},
        {"F reply to WRITE not examined", WriteVariant::F, "ERVER\r", "#OKWRT\r", 2, true},
        {"F silent after WRITE", WriteVariant::F, nullptr, "#ERVER\r", 31, true},
    };
    for (const Case& c : cases) {
        drv.writes.clear();
        module.answers.clear();
        module.used.clear();
        const WriteRequest r = request(c.variant);
        if (c.toWrite) module.on("WRITE\r", c.toWrite);
        // An empty reply string leaves the frame unanswered, which the transaction reports as 23.
        if (*c.toFrame) module.on(frame(r), c.toFrame);
        // ResultCode is cleared first, so the next check shows the transaction stored the same
        // code it returned.
        session.ResultCode = 0;
        EXPECT_EQ(WriteTransaction(session, r), c.code) << c.name;
        EXPECT_EQ(session.ResultCode, c.code) << c.name;
        const auto s = sent();
        ASSERT_FALSE(s.empty()) << c.name;
        EXPECT_EQ(s[0], "WRITE\r") << c.name;
        EXPECT_EQ(s.size(), c.frameSent ? 2u : 1u) << c.name;
        drv.virtualClock.sleepMs(1000);
        // Any reply left unread in the receive buffer is dropped, so it cannot be read as the next
        // case's answer.
        drv.purgeReceive();
    }
}

// Variants C, D and E wait 100 ms and send the frame without reading a reply to "WRITE".
TEST_F(WriteFixture, DelayVariantsSendTheFrameAfter100ms) {
    for (WriteVariant v : {WriteVariant::C, WriteVariant::D, WriteVariant::E}) {
        drv.writes.clear();
        WriteTransaction(session, request(v));
        ASSERT_EQ(drv.writes.size(), 2u);
        // The gap is measured on the virtual clock and must be exactly 100 ms, with no read in
        // between.
        EXPECT_EQ(drv.writes[1].timeMs - drv.writes[0].timeMs, 100u);
    }
}

// A service write receives twice after the frame; the second reply counts.
TEST_F(WriteFixture, SecondReplyCounts) {
    WriteRequest r = request(WriteVariant::B, 0x06, FrameEncoding::Binary);
    r.frameReplies = 2;
    module.on("WRITE\r", "OK\r");
    module.on(frame(r), "OKWRT\r");
    // Wraps the scripted responder so the frame gets a second reply at 600 ms. The transaction
    // must return 21 from that ERCRC, not 2 from the first OKWRT.
    drv.responder = [inner = drv.responder, this, f = frame(r)](test::ScriptedDriver& d, std::string_view w) {
        inner(d, w);
        if (w == f) d.reply(600, "ERCRC\r"); // the second reply, after the first window
    };
    EXPECT_EQ(WriteTransaction(session, r), 21);
}

// A binary frame's echo may contain a reply word; it is not taken for the module's answer.
TEST_F(WriteFixture, EchoOfBinaryFrameDoesNotEndTheReply) {
    // With echo on, the written bytes come back first. The data spells OKWRT, yet the result must
    // come from the ERCRC sent 100 ms later.
    module.echo = true;
    const std::vector<std::uint8_t> spelled{'O', 'K', 'W', 'R', 'T'};
    WriteRequest r = request(WriteVariant::A, 0x06, FrameEncoding::Binary);
    r.data = spelled;
    module.on("WRITE\r", "OK\r");
    module.on(frame(r), "ERCRC\r", 100);
    EXPECT_EQ(WriteTransaction(session, r), 21);
}

TEST_F(WriteFixture, CommandReplies) {
    struct Case {
        const char* reply;
        bool unknown;
        bool ok;
    } cases[] = {
        {"READUCC\rOK 123\r", false, true},
        {"UNKNOWNORDER\r", true, false},
        {"", false, false},
        {"ER\r", false, false},
    };
    for (const Case& c : cases) {
        module.answers.clear();
        if (*c.reply) module.on("READUCC\r", c.reply);
        const CommandReply r = commandExchange(session, "READUCC");
        // The reply is returned as received, echo included; ok needs an "OK" reply, so "ER" and an
        // empty reply are not ok.
        EXPECT_EQ(r.reply, c.reply);
        EXPECT_EQ(r.unknownOrder, c.unknown) << c.reply;
        EXPECT_EQ(r.ok, c.ok) << c.reply;
        drv.virtualClock.sleepMs(1000);
    }
    // A reset waits before it receives: a reply that came meanwhile is still read.
    drv.writes.clear();
    // The reply arrives at 700 ms, inside the 1000 ms the reset waits before it receives, and must
    // still be read.
    module.on("HWRESET\r", "OK\r", 700);
    EXPECT_TRUE(commandExchange(session, "HWRESET", 1000).ok);
}

TEST_F(WriteFixture, ReadTransactionStoresItsCode) {
    struct Case {
        const char* reply;
        std::uint8_t code;
        std::uint8_t resultCode; // ResultCode afterwards; a success leaves it alone
    } cases[] = {
        {"READ\r0102030600000000\r", 0, 7},
        {"READ\r0102030700000000\r", 21, 21},
        {"", 22, 22},
        {"READ\rUNKNOWNORDER\r", 29, 29},
    };
    for (const Case& c : cases) {
        module.answers.clear();
        if (*c.reply) module.on("READ\r", c.reply);
        // ResultCode starts at 7, so a success is seen to leave it alone while each failure
        // overwrites it.
        session.ResultCode = 7;
        ReadImage image;
        EXPECT_EQ(ReadTransaction(session, ReadRequest{4, true, 0, 0}, image), c.code) << c.reply;
        EXPECT_EQ(session.ResultCode, c.resultCode);
        drv.virtualClock.sleepMs(1000);
    }
    // Generation 6 waits 350 ms before it receives; its reply may come during the wait.
    module.answers.clear();
    // The reply arrives at 300 ms, before the 350 ms wait ends. With K = 3 the three "0D" pairs
    // are dropped and the checksum 06 = 1 + 2 + 3 matches.
    module.on("READ\r", "READ\r010203060D0D0D", 300);
    ReadImage image;
    const std::uint64_t start = now();
    EXPECT_EQ(ReadTransaction(session, ReadRequest{3, true, 350, 4}, image), 0);
    EXPECT_GE(now() - start, 350u);
    // The image keeps the checksum byte after the three data bytes.
    EXPECT_EQ(image.bytes, (std::vector<std::uint8_t>{1, 2, 3, 6}));
}

TEST_F(WriteFixture, OversizedDataSendsNothing) {
    // 124 data bytes do not fit in a frame, so the transaction returns 23 without sending even
    // "WRITE".
    const std::vector<std::uint8_t> big(124);
    WriteRequest r = request(WriteVariant::A);
    r.data = big;
    EXPECT_EQ(WriteTransaction(session, r), 23);
    EXPECT_TRUE(drv.writes.empty());
}

} // namespace
} // namespace tx

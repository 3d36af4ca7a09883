#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/protocol/command_exchange.h"
#include "core/protocol/hex.h"
#include "core/protocol/reply_expectations.h"
#include "core/protocol/session.h"
#include "support/scripted_driver.h"

namespace tx {
namespace {

std::string readImage(std::size_t n) {
    std::string data;
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        data.push_back(static_cast<char>(i * 7));
        sum = static_cast<std::uint8_t>(sum + i * 7);
    }
    std::string text = "READ\r" + toHex(data);
    appendHex(text, sum);
    return text + "\r\n#OK#\r\n";
}

// The first `pairs` pairs of an image whose last byte is the sum of those before it, followed by
// more pairs: a reply cut there (a pause inside it) has a checksum that holds by chance.
std::string imageWithLuckyPrefix() {
    std::string text = "READ\r";
    std::uint8_t sum = 0;
    for (int i = 0; i < 40; ++i) {
        appendHex(text, static_cast<std::uint8_t>(i));
        sum = static_cast<std::uint8_t>(sum + i);
    }
    appendHex(text, sum);
    return text + "1122334455667788";
}

// Each exchange with its expectation. The reply starts 20 ms after the send, one byte per
// millisecond. In the original timing every receive ends one read window (250 ms) after the poll
// that saw the first byte; with early completion a whole reply (its structure and its line end)
// ends a quiet gap after its last byte, and a reply that never becomes whole keeps the full window.
TEST(EarlyCompletion, BothTimings) {
    struct Case {
        const char* name;
        std::string sent;
        std::string reply;
        std::function<ReplyExpectation()> expect;
        bool whole;
    } cases[] = {
        {"handshake", ":\r", "HW4.1FW3.5\r", [] { return expectHandshake(); }, true},
        {"handshake with a serial number", ":\r", ":\rHW4.1FW3.5 SN00417\r\n",
         [] { return expectHandshake(); }, true},
        {"handshake before its line end", ":\r", "HW4.1FW3.5 SN00", [] { return expectHandshake(); }, false},
        {"handshake without firmware", ":\r", "HW4.1F", [] { return expectHandshake(); }, false},
        {"word before its line end", "WRITE\r", "WRITE\rOK", [] { return expectWriteAccepted(); }, false},
        {"write accepted", "WRITE\r", "WRITE\rOK\r", [] { return expectWriteAccepted(); }, true},
        {"unknown order", "WRITE\r", "UNKNOWNORDER\r", [] { return expectWriteAccepted(); }, true},
        {"frame written", "0401\r", "0401\rOKWRT\r",
         [] {
             return expectWords("0401\r", {"ERVER", "ERCRC", "OKWRT"});
         },
         true},
        {"reply word only in echo", "OKWRT\r", "OKWRT\r", [] { return expectWords("OKWRT\r", {"OKWRT"}); },
         false},
        {"read image", "READ\r", readImage(95), [] { return expectReadImage(4); }, true},
        {"read image cut short", "READ\r", readImage(95).substr(0, 150), [] { return expectReadImage(4); },
         false},
        {"read image without its last line end", "READ\r", readImage(95).substr(0, readImage(95).size() - 1),
         [] { return expectReadImage(4); }, false},
        {"read image cut where its checksum holds", "READ\r", imageWithLuckyPrefix().substr(0, 5 + 82 + 8),
         [] { return expectReadImage(4); }, false},
        {"XMODEM ACK after echo", "BLOCK", "BLOCK\x06", [] { return expectControlByte("BLOCK"); }, true},
        {"XMODEM with noise", "BLOCK", "BLOCKx\x06", [] { return expectControlByte("BLOCK"); }, false},
    };
    for (const Case& c : cases) {
        for (bool compat : {true, false}) {
            test::ScriptedDriver drv;
            drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
            D2xxUnit unit{drv};
            Transport link{unit};
            link.setCompatTiming(compat);
            ASSERT_EQ(unit.openByDescription("TX_BRIDGE v2.0"), FT_OK);
            link.SendFrame(c.sent);
            drv.reply(20, c.reply, 1);
            const ReplyExpectation e = c.expect();
            const std::uint64_t start = drv.virtualClock.nowMs();
            EXPECT_EQ(link.ReceiveReply(&e), c.reply) << c.name << (compat ? " compat" : " fast");
            const std::uint64_t took = drv.virtualClock.nowMs() - start;
            const std::uint64_t lastByte = 20 + c.reply.size() - 1;
            if (compat || !c.whole)
                EXPECT_EQ(took, 20 + 250) << c.name << (compat ? " compat" : " fast");
            else
                EXPECT_LE(took, lastByte + link.quietGapMs() + 1) << c.name;
            EXPECT_TRUE(c.whole == e.complete(c.reply)) << c.name;
        }
    }
}

// XMODEM's ACK ends the receive the moment it arrives; what follows it is no part of the answer
// and, once there, is set aside before the next block goes out. The original timing reads it into
// the reply.
TEST(EarlyCompletion, ControlByteEndsAtOnce) {
    for (bool compat : {true, false}) {
        test::ScriptedDriver drv;
        drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
        D2xxUnit unit{drv};
        Transport link{unit};
        link.setCompatTiming(compat);
        std::vector<std::pair<TraceKind, std::string>> trace;
        link.setTrace([&](std::uint64_t, TraceKind k, std::string_view b) { trace.emplace_back(k, b); });
        ASSERT_EQ(unit.openByDescription("TX_BRIDGE v2.0"), FT_OK);
        link.SendFrame("BLOCK");
        drv.reply(20, "BLOCK\x06x", 1);
        const ReplyExpectation e = expectControlByte("BLOCK");
        const std::uint64_t start = drv.virtualClock.nowMs();
        EXPECT_EQ(link.ReceiveReply(&e), compat ? "BLOCK\x06x" : "BLOCK\x06");
        EXPECT_EQ(drv.virtualClock.nowMs() - start, compat ? 20u + 250 : 20u + 5);
        drv.virtualClock.sleepMs(1); // the noise has arrived by the next send
        link.SendFrame("NEXT");
        if (!compat) {
            ASSERT_GE(trace.size(), 2u);
            EXPECT_EQ(trace[trace.size() - 2], std::make_pair(TraceKind::Drained, std::string("x")));
        }
    }
}

// A reply that ended early may still have bytes on the way. Before the next send they are dropped,
// so they are never judged as part of the next reply; the original timing keeps them, as it always did.
TEST(EarlyCompletion, StaleBytesAreNotTakenForTheNextReply) {
    for (bool compat : {true, false}) {
        test::ScriptedDriver drv;
        drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
        D2xxUnit unit{drv};
        Session session{unit};
        session.transport().setCompatTiming(compat);
        ASSERT_EQ(unit.openByDescription("TX_BRIDGE v2.0"), FT_OK);
        session.transport().SendFrame(":\r");
        drv.reply(20, "HW4.1FW3.5\r", 1);
        drv.reply(400, "OK\r", 1); // a stray line, long after the answer
        const ReplyExpectation hello = expectHandshake();
        EXPECT_EQ(session.transport().ReceiveReply(&hello), "HW4.1FW3.5\r");
        drv.virtualClock.sleepMs(500);
        const CommandReply r = commandExchange(session, "WRITE");
        EXPECT_EQ(r.reply, compat ? "OK\r" : "") << (compat ? "compat" : "fast");
    }
}

TEST(EarlyCompletion, AfterEcho) {
    EXPECT_EQ(afterEcho("WRITE\rOK", "WRITE\r"), "OK");
    EXPECT_EQ(afterEcho("WRI", "WRITE\r"), "");
    EXPECT_EQ(afterEcho("OK\r", "WRITE\r"), "OK\r");
    EXPECT_EQ(afterEcho("OK\r", ""), "OK\r");
}

} // namespace
} // namespace tx

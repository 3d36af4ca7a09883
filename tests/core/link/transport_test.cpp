/*
 * Tests Transport's sending and receiving over the scripted driver on a virtual clock. SetUp lists
 * and opens one cable; drv.reply schedules bytes at a virtual time, optionally one per given gap,
 * and each test measures elapsed virtual time. The cases cover the first-byte window in both
 * timings, the cut at the end of the read window, binary bytes, an early end once a
 * ReplyExpectation is met, dropping stale bytes before a send, short writes, queue errors and
 * Delay.
 */
#include <gtest/gtest.h>

#include "core/link/transport.h"
#include "support/scripted_driver.h"

namespace tx {
namespace {

struct TransportFixture : ::testing::Test {
    test::ScriptedDriver drv;
    std::vector<std::string> reports;
    D2xxUnit unit{drv, [this](const std::string& t) { reports.push_back(t); }};
    // Members are built in declaration order, so drv and reports exist before unit uses them and
    // unit exists before link.
    Transport link{unit};

    void SetUp() override {
        drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
        ASSERT_EQ(unit.openByDescription("TX_BRIDGE v2.0"), FT_OK);
    }
    std::uint64_t now() { return drv.virtualClock.nowMs(); }
};

// The reference windows: the first byte must be seen by one of the first 49 polls (10..490 ms);
// the read then takes what arrives within the read time-out.
TEST_F(TransportFixture, CompatFirstByteWindow) {
    struct Case {
        std::uint64_t at;
        bool read;
    } cases[] = {{0, true}, {5, true}, {480, true}, {490, true}, {491, false}, {500, false}, {510, false}};
    link.setCompatTiming(true);
    for (const Case& c : cases) {
        drv.reply(c.at, "X");
        const std::uint64_t start = now();
        const std::string reply = link.ReceiveReply();
        EXPECT_EQ(reply, c.read ? "X" : "") << "byte at " << c.at;
        // A byte at 491 ms would first be seen by the poll at 500, past the last poll at 490, so
        // the receive gives up empty after 500 ms.
        if (!c.read) {
            EXPECT_EQ(now() - start, 500u);
            drv.purgeReceive();
        } else {
            // The read starts at the poll that saw the byte and lasts the read time-out.
            const std::uint64_t poll = std::max<std::uint64_t>(1, (c.at + 9) / 10) * 10;
            // A byte at 5 ms is seen by the poll at 10, so the receive lasts 260 ms; a byte at 0
            // also maps to poll 10 through the max.
            EXPECT_EQ(now() - start, poll + 250) << "byte at " << c.at;
        }
        // The sleep lets every byte scheduled for this case arrive, and the purge drops them
        // before the next case.
        drv.virtualClock.sleepMs(1000);
        drv.purgeReceive();
    }
}

// The link is never switched to compat timing here, so this runs the default timing: 480 ms is
// inside the first-byte window and 495 ms is outside it.
TEST_F(TransportFixture, FastTimingKeepsTheFirstByteWindow) {
    drv.reply(480, "X");
    EXPECT_EQ(link.ReceiveReply(), "X");
    drv.virtualClock.sleepMs(1000);
    drv.reply(495, "Y");
    EXPECT_EQ(link.ReceiveReply(), "");
}

TEST_F(TransportFixture, ReplyIsCutAtTheEndOfTheReadWindow) {
    for (bool compat : {true, false}) {
        link.setCompatTiming(compat);
        // 40 bytes, one every 10 ms from 100 ms: the read starts at 100 ms and ends at 350 ms.
        std::string long_reply(40, 'A');
        drv.reply(100, long_reply, 10);
        const std::string reply = link.ReceiveReply();
        // Bytes at 100, 110 and so on up to 350 ms count 26.
        EXPECT_EQ(reply.size(), 26u) << "compat " << compat;
        drv.virtualClock.sleepMs(1000);
        drv.purgeReceive();
    }
}

TEST_F(TransportFixture, ZeroAndControlBytesStayInTheReply) {
    // The length constructor keeps the embedded zero byte, which a plain C string would end.
    const std::string bytes("OK\0\r\n\x15", 6);
    for (bool compat : {true, false}) {
        link.setCompatTiming(compat);
        drv.reply(30, bytes);
        EXPECT_EQ(link.ReceiveReply(), bytes);
        EXPECT_EQ(link.LastReply().size(), 6u);
    }
}

TEST_F(TransportFixture, ExpectationEndsTheReplyWhenTheLineIsQuiet) {
    ReplyExpectation ok{[](std::string_view r) { return r.find("OK") != std::string_view::npos; }};
    // One byte per millisecond from 20 ms; once "OK" is in and the line is quiet, the receive ends
    // in well under the 270 ms full window.
    drv.reply(20, "WRITE\rOK\r\n", 1);
    const std::uint64_t start = now();
    EXPECT_EQ(link.ReceiveReply(&ok), "WRITE\rOK\r\n");
    EXPECT_LT(now() - start, 60u);

    // A reply that never meets the expectation waits out the window.
    drv.reply(20, "ERR", 1);
    const std::uint64_t start2 = now();
    EXPECT_EQ(link.ReceiveReply(&ok), "ERR");
    EXPECT_EQ(now() - start2, 20u + 250u);
}

TEST_F(TransportFixture, StaleBytesAreDroppedBeforeTheNextSend) {
    ReplyExpectation ok{[](std::string_view r) { return r.find("OK") != std::string_view::npos; }};
    drv.reply(10, "OK");
    EXPECT_EQ(link.ReceiveReply(&ok), "OK");
    // Late bytes of the first reply arrive after it ended.
    drv.reply(50, "LATE");
    drv.virtualClock.sleepMs(100);
    // The responder answers each sent frame with OK after 10 ms; "LATE" is already waiting, so an
    // exact "OK" shows the send dropped it.
    drv.responder = [](test::ScriptedDriver& d, std::string_view) { d.reply(10, "OK"); };
    ASSERT_TRUE(link.SendFrame("WRITE\r"));
    EXPECT_EQ(link.ReceiveReply(&ok), "OK");
}

TEST_F(TransportFixture, ShortWriteIsReported) {
    // The driver writes only 3 of the 6 bytes, so the send fails with one report.
    drv.writeLimit = 3;
    EXPECT_FALSE(link.SendFrame("WRITE\r"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Zapisovaná data se nepodařilo úspěšně přenést #1!!!");
    drv.writeLimit = -1;
    // Without a limit a 255-byte frame is sent but a 256-byte one is refused.
    EXPECT_TRUE(link.SendFrame(std::string(255, 'x')));
    EXPECT_FALSE(link.SendFrame(std::string(256, 'x')));
}

TEST_F(TransportFixture, FailingQueueStatusEndsTheReceiveWithAReport) {
    // A failing queue status ends the receive empty, with the call's report as the last one.
    drv.queueStatus = FT_IO_ERROR;
    drv.reply(10, "OK");
    EXPECT_EQ(link.ReceiveReply(), "");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "FT_GetQueueStatus - General IO error...");
}

TEST_F(TransportFixture, DelayWaitsOnTheClock) {
    const std::uint64_t start = now();
    link.Delay(350);
    EXPECT_EQ(now() - start, 350u);
}

} // namespace
} // namespace tx

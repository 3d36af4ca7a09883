/*
 * Tests runOperation and AutoDetect, the frame around a module exchange: it locks the host's
 * controls, opens the cable, reads the module's versions with the ":" handshake, runs the
 * exchange, shows one result and then unlocks. FrameFixture detects the cable in SetUp, so every
 * test starts from a known, unlocked cable. run() wraps runOperation for one page. The assertions
 * read three things: the RecordingHost event list, the scripted driver's open description (empty
 * means the cable is closed) and the session's cable state. Loops that go through the handshake
 * advance the virtual clock and detect the cable again before the next case.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/protocol/auto_detection.h"
#include "core/protocol/module_types.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/protocol_fixture.h"

namespace tx {
namespace {

using Events = std::vector<std::string>;

struct FrameFixture : test::ProtocolFixture {
    void SetUp() override {
        ProtocolFixture::SetUp();
        // Detection must end in Unlock here; otherwise every test below would begin with its
        // controls already locked and its events would differ.
        ASSERT_TRUE(session.detectCable().lock == LockDecision::Unlock);
    }
    // An empty Exchange means the frame runs only the open and handshake steps, and the result
    // code comes from those steps alone.
    std::uint8_t run(int page, Exchange exchange = {}) {
        OperationOptions options;
        options.page = page;
        return runOperation(session, host, options, exchange);
    }
};

TEST_F(FrameFixture, SuccessfulExchange) {
    // Scripts the handshake reply as hardware 4.1, firmware 3.5, which these tests expect page 40
    // to accept.
    module.on(":\r", "HW4.1FW3.5\r");
    bool ran = false;
    EXPECT_EQ(run(40,
                  [&](Session& s) {
                      ran = true;
                      // Inside the exchange the cable is open, so the driver still holds a device
                      // description.
                      EXPECT_TRUE(drv.openDescription.size());
                      // The exchange reports through ResultCode, and that code becomes both the
                      // return value and the "result 2" event.
                      s.ResultCode = 2;
                  }),
              2);
    EXPECT_TRUE(ran);
    // Order matters: lock comes first, the versions event follows the handshake, the result is
    // shown, and unlock comes last.
    EXPECT_EQ(host.events, (Events{"lock", "versions", "result 2", "unlock"}));
    EXPECT_TRUE(drv.openDescription.empty());
    // The frame closes the cable after the exchange, on success as well as on failure.
    EXPECT_FALSE(session.cable.CableOpen);
}

TEST_F(FrameFixture, OpenFailureKeepsTheButtonsOfAKnownCable) {
    // A failed open ends the operation with code 24 before any handshake, so no "versions" event
    // is expected.
    drv.openStatus = FT_DEVICE_NOT_FOUND;
    EXPECT_EQ(run(40), 24);
    EXPECT_EQ(host.events, (Events{"lock", "result 24", "unlock"}));
    EXPECT_EQ(host.results[0].text.substr(0, 9), "ERROR#24 ");

    // Without a known cable the pages stay locked.
    session.cable = CableState{};
    host.events.clear();
    EXPECT_EQ(run(40), 24);
    // With no known cable the frame shows the error but sends no "unlock", so the controls stay
    // disabled.
    EXPECT_EQ(host.events, (Events{"lock", "result 24"}));
}

TEST_F(FrameFixture, CableUnpluggedDuringTheOperationStaysLocked) {
    module.on(":\r", "HW4.1FW3.5\r");
    EXPECT_EQ(run(40,
                  [&](Session& s) {
                      // Unplugging device 0 in the middle of the exchange makes the frame leave
                      // the controls locked: there is no "unlock" event.
                      drv.unplug(0);
                      s.ResultCode = 22;
                  }),
              22);
    EXPECT_EQ(host.events, (Events{"lock", "versions", "result 22"}));
    EXPECT_TRUE(host.locked);
}

TEST_F(FrameFixture, HandshakeAndHardwareFailures) {
    // Each case gives a handshake answer, the page, the expected code and a fragment of the shown
    // text; a code of 0 expects no message at all.
    struct Case {
        const char* answer; // nullptr: no module
        int page;
        std::uint8_t code;
        const char* inText;
    } cases[] = {
        {nullptr, 40, 20, "ERROR#20 "},
        {"HW4.0FW2.9\r", 40, 33, "modul v4.0 na verzi firmware v3.0 nebo novější."},
        {"HW4.1FW3.6\r", 40, 34, "ERROR#34 "},
        {"HW4.1FW3.5\r", 20, 31, "HW verzi v2.x"},
        {"HW2.2FW3.0\r", 20, 0, nullptr}, // the sound page serves 2.2
        {"HW7.0FW1.0\r", 40, 31, "HW verzi v4.x"},
    };
    // Each case resets the scripted answers, the recorded results and the host page, so it is
    // judged on its own.
    for (const Case& c : cases) {
        module.answers.clear();
        if (c.answer) module.on(":\r", c.answer);
        host.results.clear();
        host.page = c.page;
        bool ran = false;
        // The exchange must run only when the handshake accepted the versions (code 0); every
        // refusal skips it.
        EXPECT_EQ(run(c.page, [&](Session&) { ran = true; }), c.code) << c.page;
        EXPECT_EQ(ran, c.code == 0);
        if (c.inText) {
            ASSERT_EQ(host.results.size(), 1u);
            EXPECT_NE(host.results[0].text.find(c.inText), std::string::npos) << host.results[0].text;
            // A code 31 message must end with the hardware name of the open page, for example "HW
            // verzi v2.x" for page 20.
            EXPECT_TRUE(c.code != 31 || host.results[0].text.ends_with(c.inText));
        } else {
            EXPECT_TRUE(host.results.empty()); // code 0 shows nothing
        }
        EXPECT_TRUE(drv.openDescription.empty());
        // After every case the cable is closed and the controls are unlocked again, whether the
        // version check passed or failed.
        EXPECT_FALSE(host.locked);
        drv.virtualClock.sleepMs(1000);
        session.detectCable(); // back to 9600 Bd after the handshake switched
    }
}

// An operation may accept fewer versions than its page: the sound firmware upload refuses "2.2".
TEST_F(FrameFixture, NarrowerHardwareList) {
    // Hardware 2.2 passes on page 20 with the page's own list (see the cases above); an explicit
    // options.hardware list replaces it.
    module.on(":\r", "HW2.2FW3.0\r");
    OperationOptions options;
    options.page = 20;
    options.hardware = soundFirmwareHardware();
    // The sound firmware list excludes 2.2, so the same module is refused with 31.
    EXPECT_EQ(runOperation(session, host, options, {}), 31);
}

// The exception leaves the exchange, yet the frame still shows result 23, unlocks and closes the
// cable before the exception reaches the caller.
TEST_F(FrameFixture, CleanUpRunsWhenTheExchangeThrows) {
    module.on(":\r", "HW4.1FW3.5\r");
    EXPECT_THROW(run(40,
                     [](Session& s) {
                         s.ResultCode = 23;
                         throw std::runtime_error("lost");
                     }),
                 std::runtime_error);
    EXPECT_EQ(host.events, (Events{"lock", "versions", "result 23", "unlock"}));
    EXPECT_TRUE(drv.openDescription.empty());
}

// AutoDetect picks a page from the reported hardware: 4.0 goes to page 40, 2.1 to 20 and 1.0 to
// 10, each with a "select" event. Code 10 with no selection means the open page 30 was kept (for
// 2.2 and 8.0). Firmware that is too new gives 34, and no module gives 20.
TEST_F(FrameFixture, AutoDetection) {
    struct Case {
        const char* answer;
        std::uint8_t code;
        int page; // page open afterwards (the test starts on 30)
        bool selects;
    } cases[] = {
        {"HW4.1FW3.6\r", 34, 30, false}, {"HW4.0FW3.2\r", 10, 40, true}, {"HW2.2FW3.0\r", 10, 30, false},
        {"HW2.1FW3.0\r", 10, 20, true},  {"HW1.0FW1.0\r", 10, 10, true}, {"HW8.0FW1.0\r", 10, 30, false},
        {nullptr, 20, 30, false},
    };
    for (const Case& c : cases) {
        module.answers.clear();
        if (c.answer) module.on(":\r", c.answer);
        host.page = 30;
        host.events.clear();
        host.results.clear();
        // Every outcome, success or failure, produces exactly one shown result with the same code
        // as the return value.
        EXPECT_EQ(AutoDetect(session, host), c.code) << (c.answer ? c.answer : "none");
        EXPECT_EQ(host.page, c.page);
        ASSERT_EQ(host.results.size(), 1u);
        EXPECT_EQ(host.results[0].code, c.code);
        Events expected{"lock", "versions"};
        // A page change is recorded between "versions" and the result, and only when the page
        // actually switched.
        if (c.selects) expected.push_back("select " + std::to_string(c.page));
        expected.push_back("result " + std::to_string(c.code));
        expected.push_back("unlock");
        EXPECT_EQ(host.events, expected);
        // Advances the virtual clock a second and detects the cable again, so the next case
        // handshakes from the starting baud rate.
        drv.virtualClock.sleepMs(1000);
        session.detectCable(); // back to 9600 Bd after the handshake switched
    }
    // The code 10 text takes neither a version nor a page, so empty arguments still yield the full
    // sentence.
    EXPECT_EQ(resultMessage(10, "", 0).text, "Detekce připojeného zařízení proběhla úspěšně.");
}

TEST_F(FrameFixture, AutoDetectionShowsAFailedOpen) {
    // A failed open during detection still unlocks, because the fixture's cable is known.
    drv.openStatus = FT_DEVICE_NOT_OPENED;
    EXPECT_EQ(AutoDetect(session, host), 24);
    EXPECT_EQ(host.events, (Events{"lock", "result 24", "unlock"}));
}

} // namespace
} // namespace tx

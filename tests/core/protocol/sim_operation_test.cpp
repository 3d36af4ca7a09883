/*
 * Runs the operation frame and AutoDetect against SimDriver, a virtual module built from a
 * hardware version, a firmware version and fault strings. start() builds the driver, the D2xxUnit
 * on it and the Session on that unit, in that order, because each refers to the one before. The
 * members are declared in the same order, so they are destroyed in reverse and the session goes
 * before the driver it uses. Calling start() again replaces all three, so each AutoDetection case
 * gets a fresh module on the shared virtual clock.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/protocol/auto_detection.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/read_transaction.h"
#include "core/protocol/recording_host.h"
#include "core/protocol/session.h"
#include "sim/sim_driver.h"

namespace tx {
namespace {

using Events = std::vector<std::string>;

// The operation frame and auto-detection against the in-process virtual module.
struct SimOperation : ::testing::Test {
    VirtualClock clock;
    std::unique_ptr<SimDriver> drv;
    std::unique_ptr<D2xxUnit> unit;
    std::unique_ptr<Session> session;
    test::RecordingHost host;

    void start(const std::string& hw, const std::string& fw, std::vector<std::string> faults = {}) {
        SimConfig config;
        config.module.hardware = hw;
        config.module.firmware = fw;
        // addFault returns an empty string when it accepts a fault; any other text fails the test
        // before the driver is built.
        for (const std::string& f : faults) ASSERT_EQ(addFault(config.faults, f), "");
        drv = std::make_unique<SimDriver>(clock, config);
        unit = std::make_unique<D2xxUnit>(*drv);
        session = std::make_unique<Session>(*unit);
        // Every test needs a known, unlocked cable, because the frame re-enables controls only for
        // a known cable.
        ASSERT_EQ(session->detectCable().lock, LockDecision::Unlock);
    }
    std::uint8_t run(int page, Exchange exchange = {}) {
        host.page = page;
        OperationOptions options;
        options.page = page;
        return runOperation(*session, host, options, exchange);
    }
};

TEST_F(SimOperation, OpenFailureReenablesTheButtonsOfAKnownCable) {
    start("4.1", "3.5");
    // Opening the device here keeps it busy, so runOperation's own open fails with 24 while the
    // cable is still known and the controls are unlocked again.
    ASSERT_EQ(drv->openByDescription(SimDriver::kDescription), FT_OK); // held elsewhere
    EXPECT_EQ(run(40), 24);
    EXPECT_EQ(host.events, (Events{"lock", "result 24", "unlock"}));
    EXPECT_FALSE(host.locked);
}

TEST_F(SimOperation, CableGoneDuringTheOperationStaysLocked) {
    // The "hang-up=READ" fault makes the module drop off at the read, so the read fails with 21
    // and the frame leaves the controls locked.
    start("4.1", "3.5", {"hang-up=READ"});
    EXPECT_EQ(run(40,
                  [](Session& s) {
                      ReadImage image;
                      // ResultCode is set to 1 only on success; on failure ReadTransaction has
                      // already stored its own code, which the frame then reports.
                      if (ReadTransaction(s, ReadRequest{4, true, 0, 0}, image) == 0) s.ResultCode = 1;
                  }),
              21);
    EXPECT_EQ(host.events, (Events{"lock", "versions", "result 21"}));
    EXPECT_TRUE(host.locked);
}

TEST_F(SimOperation, WrongHardwareNamesTheOpenPage) {
    start("4.1", "3.5");
    EXPECT_EQ(run(20), 31);
    ASSERT_EQ(host.results.size(), 1u);
    // The sim reports hardware 4.1, which page 20 refuses; the message names page 20's hardware,
    // not the module's.
    EXPECT_TRUE(host.results[0].text.ends_with("Prosím, připojte HW verzi v2.x")) << host.results[0].text;
}

TEST_F(SimOperation, OldFirmwareNamesTheLowestForItsHardware) {
    // Firmware 2.9 is below the 3.0 minimum for hardware 4.0, so the frame reports 33 and marks
    // the firmware red in its version outcome.
    start("4.0", "2.9");
    EXPECT_EQ(run(40), 33);
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_NE(host.results[0].text.find("upgradujte modul v4.0 na verzi firmware v3.0 nebo novější."),
              std::string::npos);
    ASSERT_EQ(host.outcomes.size(), 1u);
    EXPECT_TRUE(host.outcomes[0].firmwareRed);
}

TEST_F(SimOperation, AutoDetection) {
    struct Case {
        const char* hw;
        const char* fw;
        std::vector<std::string> faults;
        std::uint8_t code;
        int page; // the test starts on page 30
    } cases[] = {
        {"4.1", "3.6", {}, 34, 30}, {"4.1", "3.5", {"silent"}, 20, 30}, {"2.2", "3.0", {}, 10, 30},
        {"4.0", "3.5", {}, 10, 40}, {"6.0", "1.0", {}, 10, 60}, // listens at 115200: answered after the baud
                                                                // switch
    };
    for (const Case& c : cases) {
        // Each case rebuilds the sim, so a fault such as "silent" applies only to its own case.
        start(c.hw, c.fw, c.faults);
        host.page = 30;
        host.results.clear();
        EXPECT_EQ(AutoDetect(*session, host), c.code) << c.hw << " " << c.fw;
        EXPECT_EQ(host.page, c.page) << c.hw;
        ASSERT_EQ(host.results.size(), 1u);
        EXPECT_EQ(host.results[0].code, c.code);
        // Whatever detection finds, the controls end unlocked; code 20 comes from a silent module,
        // not from a lost cable.
        EXPECT_FALSE(host.locked);
    }
}

} // namespace
} // namespace tx

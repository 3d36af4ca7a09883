#include <gtest/gtest.h>

#include "core/protocol/handshake.h"
#include "core/protocol/protocol_fixture.h"

namespace tx {
namespace {

TEST(VersionGate, Table) {
    struct Case {
        const char* hw;
        const char* fw;
        GateResult result;
    } cases[] = {
        {"4.1", "3.6", kGateFirmwareTooNew},  {"4.0", "2.9", kGateFirmwareTooOld},
        {"4.1", "2.0", kGateSupported}, // 4.1 has no lower bound
        {"4.0", "3.0", kGateSupported},       {"4.0", "3.5", kGateSupported},
        {"4.0", "3.10", kGateSupported},      // byte strings: "3.10" < "3.5"
        {"4.0", "3.5a", kGateFirmwareTooNew}, // a prefix is the smaller
        {"3.0", "5.9", kGateFirmwareTooOld},  {"3.0", "6.4", kGateFirmwareTooNew},
        {"3.1", "1.0", kGateSupported},       {"2.0", "4.1", kGateFirmwareTooNew},
        {"2.2", "9.9", kGateSupported}, // served by the sound page, but in no row of the gate
        {"5.0", "1.9", kGateFirmwareTooOld},  {"5.0", "2.3", kGateSupported},
        {"6.0", "1.1", kGateFirmwareTooNew},  {"1.0", "1.0", kGateSupported},
        {"7.0", "0.1", kGateSupported},       {"4.1 ", "9.9", kGateSupported}, // hardware must match exactly
    };
    for (const Case& c : cases) EXPECT_EQ(gateVersions(c.hw, c.fw), c.result) << c.hw << " " << c.fw;
    EXPECT_EQ(lowestFirmwareFor("3.0"), "6.0");
    EXPECT_EQ(lowestFirmwareFor("4.0"), "3.0");
    EXPECT_EQ(lowestFirmwareFor("5.0"), "2.0");
    EXPECT_EQ(lowestFirmwareFor("4.1"), "");
}

TEST(VersionGate, AdjustmentsAsData) {
    struct Case {
        const char* hw;
        const char* fw;
        std::optional<int> rcs20;
        std::optional<bool> imgCon20;
        std::optional<int> rcs40;
        std::optional<bool> failSafe50;
    } cases[] = {
        {"1.0", "1.0", {}, {}, {}, {}},       {"2.0", "3.0", 55, true, {}, {}},
        {"2.1", "3.0", 60, false, {}, {}},    {"2.2", "3.0", 60, false, {}, {}},
        {"4.0", "3.2", 60, false, 55, {}},    {"4.1", "3.2", 60, false, 75, {}},
        {"5.0", "2.1", 60, false, {}, false}, {"5.0", "2.2", 60, false, {}, true},
    };
    for (const Case& c : cases) {
        const VersionAdjustments a = versionAdjustments(c.hw, c.fw);
        EXPECT_EQ(a.udRcs20Max, c.rcs20) << c.hw;
        EXPECT_EQ(a.showImgCon20, c.imgCon20) << c.hw;
        EXPECT_EQ(a.udRcs40Max, c.rcs40) << c.hw;
        EXPECT_EQ(a.failSafeStateFirmware50, c.failSafe50) << c.hw;
    }
    EXPECT_TRUE(failSafeState50Enabled(true, 1));
    EXPECT_FALSE(failSafeState50Enabled(true, 0));
    EXPECT_FALSE(failSafeState50Enabled(false, 1));
}

struct HandshakeFixture : test::ProtocolFixture {
    void SetUp() override {
        ProtocolFixture::SetUp();
        open();
    }
};

TEST_F(HandshakeFixture, OutcomesAndLabels) {
    struct Case {
        const char* answer;
        GateResult result;
        const char* hw;
        const char* fw;
        std::uint8_t code;
        bool red;
    } cases[] = {
        {"HW4.1FW3.6\r", kGateFirmwareTooNew, "4.1", "3.6", 34, true},
        {"HW4.0FW2.9\r", kGateFirmwareTooOld, "4.0", "2.9", 33, true},
        {"HW4.1FW2.0\r", kGateSupported, "4.1", "2.0", 0, false},
        {"HW7.0FW1.0\r", kGateSupported, "7.0", "1.0", 0, false},
        {"\r\nxHW5.0FW2.2 HW9.9\r", kGateSupported, "5.0", "2.2", 0, false}, // after the first "HW"
        {"HW4.1--3.5 FW\r", kGateSupported, "4.1", "3.5", 0, false},         // fields by position
    };
    for (const Case& c : cases) {
        module.answers.clear();
        module.on(":\r", c.answer);
        host.outcomes.clear();
        session.ResultCode = 0;
        EXPECT_EQ(EnterCommMode(session, host), c.result) << c.answer;
        EXPECT_TRUE(session.ModuleInCommMode);
        EXPECT_EQ(session.ModuleHwVersion, c.hw);
        EXPECT_EQ(session.ModuleFwVersion, c.fw);
        EXPECT_EQ(session.ResultCode, c.code);
        ASSERT_EQ(host.outcomes.size(), 1u);
        EXPECT_EQ(host.outcomes[0].hardwareLabel, c.hw);
        EXPECT_EQ(host.outcomes[0].firmwareLabel, c.fw);
        EXPECT_EQ(host.outcomes[0].firmwareRed, c.red);
        EXPECT_TRUE(host.outcomes[0].adjustments.has_value());
        drv.virtualClock.sleepMs(1000);
        drv.purgeReceive();
    }
}

// A module at 115200 Bd answers the sixth attempt, the first after the switch; the rate stays for
// the next handshake, which is answered at once. The quick probe of the default timing tries 9600
// for 400 ms and finds the module at the first attempt at 115200.
TEST_F(HandshakeFixture, BaudSwitchAtTheFifthAttempt) {
    for (bool compat : {true, false}) {
        SCOPED_TRACE(compat ? "compat" : "fast");
        session.transport().setCompatTiming(compat);
        unit.setBaudRate(9600);
        drv.writes.clear();
        module.moduleBaud = 115200;
        module.answers.clear();
        module.used.clear();
        module.on(":\r", "HW4.1FW3.5\r");
        const std::uint64_t start = now();
        EXPECT_EQ(EnterCommMode(session, host), kGateSupported);
        const std::size_t at9600 = compat ? 5 : kProbePhaseMs / kProbeWindowMs;
        ASSERT_EQ(drv.writes.size(), at9600 + 1);
        for (std::size_t i = 0; i < at9600; ++i) EXPECT_EQ(drv.writes[i].baud, 9600u);
        EXPECT_EQ(drv.writes[at9600].baud, 115200u);
        EXPECT_EQ(unit.baudRate(), 115200u);
        if (!compat) {
            EXPECT_LT(now() - start, 500u);
        }

        drv.writes.clear();
        EXPECT_EQ(EnterCommMode(session, host), kGateSupported);
        EXPECT_EQ(drv.writes.size(), 1u);
        drv.virtualClock.sleepMs(1000);
        drv.purgeReceive();
    }
}

// An answer without its firmware field is asked again; one that comes only after its receive
// window ended is taken at the next attempt instead of being thrown away, and no answer is left
// on the line to run into the next command.
TEST_F(HandshakeFixture, IncompleteAndLateAnswers) {
    struct Case {
        const char* name;
        std::vector<test::ModuleScript::Answer> answers;
        std::size_t writesCompat, writesFast;
    } cases[] = {
        {"HW without FW", {{"HW4.1\r", 20, 1}, {"HW4.1FW3.5\r", 20, 1}}, 2, 2},
        {"first answer after 550 ms", {{"HW4.1FW3.5 SN1\r\n", 550, 1}, {"HW4.1FW3.5 SN1\r\n", 20, 1}}, 2, 2},
    };
    for (const Case& c : cases) {
        for (bool compat : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (compat ? " compat" : " fast"));
            session.transport().setCompatTiming(compat);
            unit.setBaudRate(9600);
            drv.writes.clear();
            module.answers.clear();
            module.used.clear();
            module.answers[":\r"] = c.answers;
            EXPECT_EQ(EnterCommMode(session, host), kGateSupported);
            EXPECT_EQ(drv.writes.size(), compat ? c.writesCompat : c.writesFast);
            EXPECT_EQ(session.ModuleFwVersion, "3.5");
            EXPECT_EQ(unit.baudRate(), 9600u);
            drv.virtualClock.sleepMs(1000);
            std::uint32_t left = 0;
            EXPECT_EQ(drv.getQueueStatus(left), FT_OK);
            EXPECT_EQ(left, 0u);
        }
    }
}

// No answer: 21 attempts 100 ms apart, one baud switch, result 4 and "---" on every page. In the
// original timing each attempt takes the 500 ms budget, about 12.6 s in all; the default timing
// probes both rates first and then makes the same 21 attempts.
TEST_F(HandshakeFixture, NoAnswerAfter21Attempts) {
    for (bool compat : {true, false}) {
        session.transport().setCompatTiming(compat);
        drv.writes.clear();
        host.outcomes.clear();
        unit.setBaudRate(9600);
        session.ModuleHwVersion = "4.1";
        const std::uint64_t start = now();
        EXPECT_EQ(EnterCommMode(session, host), kGateNoAnswer);
        EXPECT_EQ(drv.writes.size(), compat ? 21u : 21u + 2 * kProbePhaseMs / kProbeWindowMs);
        EXPECT_EQ(drv.writes.back().baud, 115200u);
        EXPECT_FALSE(session.ModuleInCommMode);
        EXPECT_EQ(session.ModuleHwVersion, "");
        if (compat) {
            EXPECT_EQ(now() - start, 21u * 600);
        }
        ASSERT_EQ(host.outcomes.size(), 1u);
        EXPECT_EQ(host.outcomes[0].hardwareLabel, "---");
        EXPECT_EQ(host.outcomes[0].firmwareLabel, "---");
        EXPECT_FALSE(host.outcomes[0].adjustments.has_value());
    }
}

TEST_F(HandshakeFixture, LeaveCommModeOnlyWhenInIt) {
    unit.close();
    session.cable.CableDescription = "TX_BRIDGE v2.0";
    session.cable.CableIndex = 0;
    LeaveCommMode(session);
    EXPECT_TRUE(drv.writes.empty());
    session.ModuleInCommMode = true;
    module.on("END\r", "OK\r");
    LeaveCommMode(session);
    ASSERT_EQ(drv.writes.size(), 1u);
    EXPECT_EQ(drv.writes[0].bytes, "END\r");
    EXPECT_EQ(session.LastReply(), "OK\r");
    EXPECT_TRUE(drv.openDescription.empty());
}

} // namespace
} // namespace tx

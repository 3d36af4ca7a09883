/*
 * Runs Switch6 operations against the simulated module instead of scripted replies, and checks
 * that writes and reads agree end to end. The fixture supplies a session already identified as
 * hardware "6.0". read() passes the three blocks of one Switch6Values as targets, so the button
 * alone picks which block is filled.
 */
#include "core/modules/sim_session_fixture.h"
#include "core/modules/switch6/switch6_operations.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"
#include "core/protocol/result_codes.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

constexpr char kSwitch6Hardware[] = "6.0";

struct Switch6OnSimulator : test::SimSessionFixture<kSwitch6Hardware, 60> {
    std::uint8_t read(std::string_view button, Switch6Values& v) {
        return Switch6ReadOperation(session, host, button, {&v.config, &v.basic, &v.expert});
    }
};

TEST_F(Switch6OnSimulator, FactoryTablesReadAsTheyStart) {
    Switch6Values v;
    // Row 7 is put in use before the read, so the check below shows that the read resets it to 0.
    v.expert.set(expertField(7, ExpertColumn::Enabled), 1);
    ASSERT_EQ(read(kReadBasicButton, v), kResultPresetsRead);
    ASSERT_EQ(read(kReadExpertButton, v), kResultPresetsRead);
    const Switch6Values start;
    EXPECT_EQ(v.basic, start.basic);
    EXPECT_EQ(v.expert.get(expertField(7, ExpertColumn::Enabled)), 0); // rows not in use
}

TEST_F(Switch6OnSimulator, WriteThenReadGivesTheSameValues) {
    Switch6Values written;
    written.config.set(sw6::Protocol, 1);
    written.config.set(sw6::TypeOfConfig, 1);
    written.config.set(sw6::AlarmDelay, 20000);
    written.config.set(sw6::GlobalOn, 1);
    written.config.set(sw6::GlobalChannel, 15);
    written.config.set(sw6::GlobalSwitchLimit, 1000);
    applyBasicPresetMode(written.basic, 3);
    written.basic.set(basicField(2, BasicColumn::PwmOrFlash), 1);
    written.basic.set(basicField(6, BasicColumn::PwmOrFlash), 10);
    // Row 1 and every even row are in use, and the odd rows above 1 are not.
    for (int row = 2; row <= kExpertRows; row += 2)
        written.expert.set(expertField(row, ExpertColumn::Enabled), 1);
    // Row 4 gets output index 7, PWM index 2, and a From above its To.
    setExpertOutput(written.expert, 4, 7);
    setExpertPwm(written.expert, 4, 2);
    written.expert.set(expertField(4, ExpertColumn::From), 2100);
    written.expert.set(expertField(4, ExpertColumn::To), 900);

    for (const BlockValues* b : {&written.config, &written.basic, &written.expert})
        ASSERT_EQ(writeSwitch6(session, host, *b, {}).code, kResultConfigWritten);
    Switch6Values read;
    ASSERT_EQ(this->read(kReadConfigButton, read), kResultConfigRead);
    ASSERT_EQ(this->read(kReadBasicButton, read), kResultPresetsRead);
    ASSERT_EQ(this->read(kReadExpertButton, read), kResultPresetsRead);
    EXPECT_EQ(read.config, written.config);
    EXPECT_EQ(read.basic, written.basic);
    // Rows not in use come back unchecked with the reader's own values; the rows in use as sent.
    for (int row = 1; row <= kExpertRows; ++row) {
        SCOPED_TRACE(row);
        const bool inUse = row == 1 || row % 2 == 0;
        for (ExpertColumn c : {ExpertColumn::Output, ExpertColumn::Channel, ExpertColumn::From,
                               ExpertColumn::To, ExpertColumn::Pwm, ExpertColumn::Interval})
            if (inUse) {
                EXPECT_EQ(read.expert.get(expertField(row, c)), written.expert.get(expertField(row, c)));
            }
        // Row 1's Enabled is skipped; every other row reads back checked exactly when it was
        // written in use.
        if (row > 1) {
            EXPECT_EQ(read.expert.get(expertField(row, ExpertColumn::Enabled)), inUse ? 1 : 0);
        }
    }
}

TEST_F(Switch6OnSimulator, ChecksumFaultLeavesTheValues) {
    // Copies the fixture's simulator config with a checksum fault, then builds a second driver,
    // unit and session on the shared clock, detected like the fixture's own.
    SimConfig faulty = config;
    faulty.faults.badChecksum = true;
    SimDriver bad(clock, faulty);
    D2xxUnit badUnit(bad);
    Session badSession(badUnit);
    ASSERT_TRUE(badSession.detectCable().lock == LockDecision::Unlock);
    Switch6Values v;
    v.config.set(sw6::Voltage, 70);
    const Switch6Values before = v;
    EXPECT_EQ(Switch6ReadOperation(badSession, host, kReadConfigButton,
                                   {&v.config, &v.basic, &v.expert}),
              kResultChecksum);
    // The read fails with a checksum result, and the voltage 70 set before it stays in place.
    EXPECT_EQ(v.config, before.config);
}

} // namespace
} // namespace tx

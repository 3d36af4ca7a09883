/*
 * Tests the Switch6 rule functions that turn block values into page state. They cover the
 * configuration view's texts and flags, the iBUS channel refusal, the Default button, the BASIC
 * LED and limit display, the four BASIC preset modes, and the EXPERT output, PWM and enable rules.
 * Each test builds a BlockValues from a Switch6 table and sets fields directly, with no module or
 * session.
 */
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"
#include "core/modules/switch_common/block_values.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

TEST(Switch6Rules, ConfigurationView) {
    BlockValues c(kSwitch6Config);
    Switch6ConfigView v = switch6ConfigView(c);
    // With start values the view shows the 4.5 V threshold, a 0 ms delay, a 1750 us global limit
    // and 50 us hysteresis, and the voltage guard and global switch are off.
    EXPECT_FALSE(v.voltageEnabled);
    EXPECT_EQ(v.voltageText, "Flash ALARM pod 4.5 V");
    EXPECT_EQ(v.alarmDelayText, "se zpožděním 0 ms");
    EXPECT_FALSE(v.sbusWarningVisible);
    EXPECT_TRUE(v.basicTabVisible);
    EXPECT_FALSE(v.globalEnabled);
    EXPECT_EQ(v.globalLimitText, "1750 us");
    EXPECT_EQ(v.hysteresisText, "50 us");

    c.set(sw6::VoltageGuard, 1);
    c.set(sw6::Protocol, 1);
    c.set(sw6::TypeOfConfig, 1);
    c.set(sw6::GlobalOn, 1);
    // The alarm delay of 20000 appears in the text as the raw millisecond number.
    c.set(sw6::AlarmDelay, 20000);
    v = switch6ConfigView(c);
    EXPECT_TRUE(v.voltageEnabled);
    // Protocol 1 shows the SBUS warning, and TypeOfConfig 1 hides the BASIC tab.
    EXPECT_TRUE(v.sbusWarningVisible);
    EXPECT_FALSE(v.basicTabVisible);
    EXPECT_TRUE(v.globalEnabled);
    EXPECT_EQ(v.alarmDelayText, "se zpožděním 20000 ms");
}

TEST(Switch6Rules, IbusRefusesChannels15And16Only) {
    // The channel index is zero-based: indices 14 and 15 are channels 15 and 16, and they are
    // refused only under protocol 0.
    EXPECT_FALSE(ibusChannelRefused(0, 13));
    EXPECT_TRUE(ibusChannelRefused(0, 14));
    EXPECT_TRUE(ibusChannelRefused(0, 15));
    EXPECT_FALSE(ibusChannelRefused(1, 15));
}

TEST(Switch6Rules, DefaultsLeaveTypePwmAndGlobalSwitch) {
    BlockValues c(kSwitch6Config);
    // Sets every field that has a control to 1, plus voltage and delay values away from their
    // defaults, so that applyDefaults must visibly reset what it owns.
    for (int i = 0; i < static_cast<int>(kSwitch6Config.fields.size()); ++i)
        if (kSwitch6Config.fields[static_cast<std::size_t>(i)].hasControl()) c.set(i, 1);
    c.set(sw6::Voltage, 60);
    c.set(sw6::AlarmDelay, 500);
    c.applyDefaults();
    // Protocol, initialisation and voltage guard return to 0, voltage to 45 and delay to 0, while
    // type, PWM output, global switch and global channel stay at 1.
    EXPECT_EQ(c.get("cbSelectProtocol60"), 0);
    EXPECT_EQ(c.get("cbInicializace60"), 0);
    EXPECT_EQ(c.get("cbInicBlik60"), 1);
    EXPECT_EQ(c.get("cbVoltageGuard60"), 0);
    EXPECT_EQ(c.get(sw6::Voltage), 45);
    EXPECT_EQ(c.get(sw6::AlarmDelay), 0);
    EXPECT_EQ(c.get(sw6::TypeOfConfig), 1);
    EXPECT_EQ(c.get("cbPWMout60"), 1);
    EXPECT_EQ(c.get(sw6::GlobalOn), 1);
    EXPECT_EQ(c.get(sw6::GlobalChannel), 1);
}

TEST(Switch6Rules, BasicPwmAndFlashDisplay) {
    BlockValues b(switch6BasicTable());
    b.set(basicField(1, BasicColumn::PwmOrFlash), 1);
    b.set(basicField(4, BasicColumn::PwmOrFlash), 3);
    const Switch6BasicView v = switch6BasicView(b);
    // A PWM or flash value of 1 on row 1 disables that row's limit, while row 2 at 0 keeps its
    // limit.
    EXPECT_FALSE(v.limitEnabled[0]);
    EXPECT_TRUE(v.limitEnabled[1]);
    // Row 1 at value 1 lights steadily in the PWM colour, and row 2 at 0 lights steadily in
    // silver.
    EXPECT_EQ(v.leds[0], (Switch6Led{true, 0, kLedPwmColour}));
    EXPECT_EQ(v.leds[1], (Switch6Led{true, 0, kLedSilver}));
    EXPECT_FALSE(v.leds[2].on);
    // Row 4 at value 3 blinks every 300 ms.
    EXPECT_EQ(v.leds[3].blinkMs, 300);
    EXPECT_TRUE(v.leds[3].on);
    EXPECT_EQ(v.limitTexts[4], "1250 us");
}

TEST(Switch6Rules, PresetModes) {
    struct Case {
        int mode;
        // The fields are the mode, then the expected row-8 channel, the signs of rows 1 and 8, the
        // limits of rows 1 and 8, and row 3's flash value.
        int channel8, sign1, sign8, limit1, limit8, flash3;
    } cases[] = {
        {0, 7, 0, 1, 1750, 1250, 0},
        {1, 7, 0, 0, 1750, 1750, 4}, // flash intervals stay
        {2, 7, 1, 1, 1250, 1250, 0},
        {3, 0, 0, 0, 1200, 1900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        BlockValues b(switch6BasicTable());
        // Rows 1 and 2 start at 1, rows 3..8 at 4, and row 8 on channel 12, so each mode shows
        // what it resets.
        for (int k = 1; k <= 8; ++k) b.set(basicField(k, BasicColumn::PwmOrFlash), k <= 2 ? 1 : 4);
        b.set(basicField(8, BasicColumn::Channel), 12);
        applyBasicPresetMode(b, c.mode);
        EXPECT_EQ(b.get(basicField(8, BasicColumn::Channel)), c.channel8);
        EXPECT_EQ(b.get(basicField(1, BasicColumn::Sign)), c.sign1);
        EXPECT_EQ(b.get(basicField(8, BasicColumn::Sign)), c.sign8);
        EXPECT_EQ(b.get(basicField(1, BasicColumn::Limit)), c.limit1);
        EXPECT_EQ(b.get(basicField(8, BasicColumn::Limit)), c.limit8);
        // Every mode clears row 1's value, and only mode 1 keeps row 3's 4. Mode 3 also moves row
        // 8 to channel 0 and sets the limits to 1200 and 1900.
        EXPECT_EQ(b.get(basicField(1, BasicColumn::PwmOrFlash)), 0);
        EXPECT_EQ(b.get(basicField(3, BasicColumn::PwmOrFlash)), c.flash3);
    }
}

TEST(Switch6Rules, ExpertOutputRuleSwapsTheListOnlyWhenItMust) {
    BlockValues e(switch6ExpertTable());
    const int pwm = expertField(10, ExpertColumn::Pwm); // row 10: output 4, "ON"
    e.set(pwm, 2);
    setExpertOutput(e, 10, 5); // output 6: same list, selection kept
    EXPECT_EQ(e.get(pwm), 2);
    // The state list for this output holds 3 items, and the level list below holds 11.
    EXPECT_EQ(expertPwmItems(e, 10).size(), 3u);
    setExpertOutput(e, 10, 1); // output 2: the level list, "100 %"
    EXPECT_EQ(e.get(pwm), 10);
    EXPECT_EQ(expertPwmItems(e, 10).size(), 11u);
    setExpertOutput(e, 10, 3); // back to a switching output: "ON"
    EXPECT_EQ(e.get(pwm), 1);
    setExpertPwm(e, 10, 5); // not in the state list
    // An index outside the current list is stored as -1, no selection.
    EXPECT_EQ(e.get(pwm), -1);
}

TEST(Switch6Rules, ExpertEnableAndIntervalRules) {
    BlockValues e(switch6ExpertTable());
    ExpertRowView v = expertRowView(e, 1); // row 1, "0 %": always in use, interval greyed
    EXPECT_TRUE(v.fieldsEnabled);
    EXPECT_FALSE(v.intervalEnabled);
    // The From text for row 1 shows 900 us.
    EXPECT_EQ(v.fromText, "900 us");
    v = expertRowView(e, 2); // unchecked
    EXPECT_FALSE(v.fieldsEnabled);
    EXPECT_FALSE(v.intervalEnabled);
    e.set(expertField(2, ExpertColumn::Enabled), 1);
    v = expertRowView(e, 2);
    EXPECT_TRUE(v.fieldsEnabled);
    EXPECT_TRUE(v.intervalEnabled);
    setExpertPwm(e, 2, 0);
    // Setting PWM to 0 greys the interval again, while the row stays enabled.
    EXPECT_FALSE(expertRowView(e, 2).intervalEnabled);
}

} // namespace
} // namespace tx

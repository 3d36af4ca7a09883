/*
 * Checks the generation 4 editor rules that sit between stored values and the form. They decide
 * which configuration controls are enabled, the display texts and hints, stick calibration and
 * neutral bands, the program view, the coupling of the PWM limits and the brightness modes. It
 * also covers the effects combo with its placeholder item, effects that fill the 160 cells, grid
 * buttons, and the preview timer whose step picks a column of eight cells to light. Most tests
 * build `BlockValues` or `ProgramValues` from the generation 4 tables, set a few fields, and
 * compare the view struct computed from them.
 */
#include "core/modules/switch4/switch4_rules.h"
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch_common/block_values.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tx {
namespace {

TEST(Switch4Editor, ConfigEnableRules) {
    struct Case {
        int program, guard, winkers;
        bool voltage, mode, delay, warning;
    };
    // Voltage is enabled only with the guard on. Mode and corner speed are enabled only for
    // program 1. Within program 1, the delay is disabled only for winkers 1, and warning blinkers
    // are enabled only for winkers 0 or 1.
    const Case cases[] = {
        {0, 0, 0, false, false, false, false}, {0, 1, 0, true, false, false, false},
        {1, 0, 0, false, true, true, true},    {1, 0, 1, false, true, false, true},
        {1, 0, 2, false, true, true, false},   {1, 0, 3, false, true, true, false},
        {2, 1, 0, true, false, false, false},
    };
    for (const Case& k : cases) {
        BlockValues c(kSwitch4Config);
        c.set(sw4::Program, k.program);
        c.set(sw4::VoltageGuard, k.guard);
        c.set(sw4::WinkersOnOff, k.winkers);
        Switch4ConfigView v = switch4ConfigView(c);
        SCOPED_TRACE(testing::Message() << k.program << k.guard << k.winkers);
        EXPECT_EQ(v.voltageEnabled, k.voltage);
        EXPECT_EQ(v.turnSignalModeEnabled, k.mode);
        EXPECT_EQ(v.cornerSpeedEnabled, k.mode);
        EXPECT_EQ(v.turnSignalDelayEnabled, k.delay);
        EXPECT_EQ(v.warningBlinkersEnabled, k.warning);
    }
}

TEST(Switch4Editor, Texts) {
    BlockValues c(kSwitch4Config);
    c.set(sw4::AlarmDelay, 1200);
    Switch4ConfigView v = switch4ConfigView(c);
    // The default voltage of 45 is shown as 4.5 V.
    EXPECT_EQ(v.voltageText, "Flash ALARM pod 4.5 V");
    EXPECT_EQ(v.alarmDelayText, "se zpožděním 1200 ms");
    EXPECT_EQ(thresholdHint(1248), "Nastavení meze kniplu pro stav Zapnuto - 1248us");
    EXPECT_EQ(thresholdStartValue(true), 1248);
    EXPECT_EQ(thresholdStartValue(false), 1760);
}

TEST(Switch4Editor, CalibrationAndNeutral) {
    struct Case {
        int cal, neutral;
        bool enabled, visible;
        int from, to;
    };
    // Calibration enables the thresholds, and the sliders show when either calibration or neutral
    // is nonzero. Each neutral step widens the band around 1504 by 16 on each side: 1 gives ±32, 2
    // gives ±48, 3 gives ±64.
    const Case cases[] = {
        {0, 0, false, false, 0, 0},      {1, 0, true, true, 0, 0},       {0, 1, false, true, 1472, 1536},
        {0, 2, false, true, 1456, 1552}, {1, 3, true, true, 1440, 1568},
    };
    for (const Case& k : cases) {
        StickView v = stickView(k.cal, k.neutral);
        EXPECT_EQ(v.thresholdsEnabled, k.enabled);
        EXPECT_EQ(v.slidersVisible, k.visible);
        EXPECT_EQ(v.neutralFrom, k.from);
        EXPECT_EQ(v.neutralTo, k.to);
    }
    struct Move {
        int neutral, lower, upper;
    };
    // Choosing a neutral level sets both thresholds at once. For level 1 they are 1376 and 1632,
    // matching the field encodings' base values.
    for (Move m : {Move{1, 1376, 1632}, Move{2, 1354, 1654}, Move{3, 1304, 1704}}) {
        NeutralChoice n = neutralChosenByUser(m.neutral);
        EXPECT_FALSE(n.warning);
        EXPECT_EQ(n.lower, m.lower);
        EXPECT_EQ(n.upper, m.upper);
    }
    NeutralChoice automatic = neutralChosenByUser(0);
    EXPECT_EQ(automatic.warning, std::string(kAutoNeutralWarning));
    // Automatic neutral gives only the warning and no threshold values.
    EXPECT_FALSE(automatic.lower);
}

TEST(Switch4Editor, ProgramView) {
    ProgramValues p(kSwitch4Program);
    p.fields.set(sw4::OnOff, 9);
    p.fields.set(sw4::Pwm, 4);
    p.fields.set(sw4::TimeAxe, 100);
    p.fields.set(sw4::PwmMin, 30);
    p.fields.set(sw4::PwmMax, 70);
    Switch4ProgramView v = switch4ProgramView(p);
    EXPECT_TRUE(v.sections.enabled);
    EXPECT_EQ(v.sections.texts, (std::vector<std::string>{"Sekce 1", "Sekce 2", "Sekce 3", "Sekce 4"}));
    EXPECT_EQ(v.duration.field, "Časová osa - 100 ms / sloupec");
    EXPECT_EQ(v.duration.marks[0], "[---------- 500 ms ----------,");
    EXPECT_EQ(v.duration.marks[3], ",---------- 2000 ms ---------]");
    EXPECT_EQ(v.minPwmText, "MIN PWM: 30%");
    EXPECT_EQ(v.maxPwmText, "MAX PWM: 70%");
    // Each limit is held ten away from the other: max 70 caps the minimum at 60, and min 30 floors
    // the maximum at 40.
    EXPECT_EQ(v.pwmMinMaximum, 60);
    EXPECT_EQ(v.pwmMaxMinimum, 40);
    EXPECT_TRUE(v.brightness.limitsEnabled);
    // Brightness mode 4 puts the simulator at 80, as in BrightnessModes.
    EXPECT_EQ(v.brightness.simulatorPosition, 80);

    // Among the modes tried, sections are enabled only for 4..6 and 9. Modes 4..6 pair the
    // sections as 1, 1, 2, 2.
    for (int mode : {0, 1, 2, 3, 7, 8, 10}) {
        p.fields.set(sw4::OnOff, mode);
        EXPECT_FALSE(switch4ProgramView(p).sections.enabled) << mode;
    }
    for (int mode : {4, 5, 6}) {
        p.fields.set(sw4::OnOff, mode);
        auto s = switch4ProgramView(p).sections;
        EXPECT_TRUE(s.enabled);
        EXPECT_EQ(s.texts, (std::vector<std::string>{"Sekce 1", "Sekce 1", "Sekce 2", "Sekce 2"}));
    }
    EXPECT_EQ(startStopHint(0), std::string(kPowerOnHint));
    // Start/stop mode 2 has no hint.
    EXPECT_FALSE(startStopHint(2));
}

TEST(Switch4Editor, PwmLimitsStayTenApart) {
    struct Case {
        int min, max, expectedMax;
    };
    // The minimum is kept and the maximum is raised to min + 10 when too close: 50/30 becomes 60,
    // and 90/10 becomes 100, capped there.
    for (Case c : {Case{0, 100, 100}, {50, 30, 60}, {90, 10, 100}, {40, 50, 50}}) {
        ProgramValues p(kSwitch4Program);
        p.fields.set(sw4::PwmMin, c.min);
        p.fields.set(sw4::PwmMax, c.max);
        keepPwmLimitsApart(p);
        EXPECT_EQ(p.fields.get(sw4::PwmMin), c.min);
        EXPECT_EQ(p.fields.get(sw4::PwmMax), c.expectedMax) << c.min << " " << c.max;
    }
}

TEST(Switch4Editor, BrightnessModes) {
    struct Case {
        int mode;
        bool shaded, limits;
        std::optional<int> sim;
        bool blue;
    };
    const Case cases[] = {{0, false, false, std::nullopt, true},
                          {1, true, false, std::nullopt, false},
                          {2, true, false, std::nullopt, false},
                          {3, true, true, 0, false},
                          {4, true, true, 80, false},
                          {5, true, true, 80, false}};
    // Mode 0 keeps the LEDs plain blue, modes 1 and 2 shade the panels without limits, and modes
    // 3..5 add limits with simulator positions 0, 80 and 80.
    for (const Case& k : cases) {
        BrightnessView v = brightnessView(k.mode);
        EXPECT_EQ(v.panelsShaded, k.shaded) << k.mode;
        EXPECT_EQ(v.limitsEnabled, k.limits) << k.mode;
        EXPECT_EQ(v.simulatorPosition, k.sim) << k.mode;
        EXPECT_EQ(v.ledsPlainBlue, k.blue) << k.mode;
    }
}

int countSet(const std::vector<bool>& cells) {
    return static_cast<int>(std::count(cells.begin(), cells.end(), true));
}

TEST(Switch4Effects, EffectsSetTheirCellsOnly) {
    auto beacon = applyEffect(switch4Effects(), "Maják", 8);
    ASSERT_TRUE(beacon);
    // The beacon sets 20 of the 160 cells, including both ends, with 25 ms steps and start/stop
    // mode 2.
    EXPECT_EQ(countSet(beacon->cells), 20);
    EXPECT_TRUE(beacon->cells[0] && beacon->cells[159]);
    EXPECT_EQ(beacon->stepMs, 25);
    EXPECT_EQ(beacon->startStopMode, 2);

    auto halves = applyEffect(switch4Effects(), "Maják II", 8);
    ASSERT_TRUE(halves);
    EXPECT_EQ(countSet(halves->cells), 80);
    EXPECT_TRUE(halves->cells[0] && halves->cells[3] && !halves->cells[4]); // step 1: outputs 1..4
    EXPECT_TRUE(halves->cells[80 + 4] && !halves->cells[80]);               // step 11: outputs 5..8
    EXPECT_EQ(halves->stepMs, 80);

    EXPECT_EQ(countSet(applyEffect(switch4Effects(), kEffectAntiCollision, 8)->cells), 60);
    EXPECT_EQ(applyEffect(switch4Effects(), kEffectPosition, 8)->startStopMode, 3);
    // The separator, the placeholder and an empty name are not effects and give an empty result.
    EXPECT_FALSE(applyEffect(switch4Effects(), "-", 8));
    EXPECT_FALSE(applyEffect(switch4Effects(), kEffectsPlaceholder, 8));
    EXPECT_FALSE(applyEffect(switch4Effects(), "", 8));
}

TEST(Switch4Effects, RandomIsAboutAThirdAndNewEachTime) {
    auto a = applyEffect(switch4Effects(), "Náhodné generování", 8);
    auto b = applyEffect(switch4Effects(), "Náhodné generování", 8);
    ASSERT_TRUE(a && b);
    // About a third of 160 cells, that is 53 ± 25, are set on each draw.
    EXPECT_NEAR(countSet(a->cells), 160 / 3, 25);
    // Two draws must differ, so the generator is not reseeded to the same state each call.
    EXPECT_NE(a->cells, b->cells);
    EXPECT_EQ(a->stepMs, 100);
}

TEST(Switch4Effects, PlaceholderRules) {
    EffectsCombo combo = makeEffectsCombo(switch4Effects());
    EXPECT_EQ(combo.text(), kEffectsPlaceholder);
    effectsDropDown(combo);
    // Dropping down removes the placeholder, leaving 13 items. Closing puts it back, giving 14.
    EXPECT_EQ(combo.items.size(), 13u);
    EXPECT_EQ(combo.index, -1);
    effectsCloseUp(combo); // closed without a choice
    EXPECT_EQ(combo.text(), kEffectsPlaceholder);
    EXPECT_EQ(combo.items.size(), 14u);

    effectsDropDown(combo);
    combo.index = 6; // the separator
    effectsCloseUp(combo);
    EXPECT_EQ(combo.text(), kEffectsPlaceholder);
    effectsDropDown(combo);
    combo.index = 2; // "Heli"
    effectsCloseUp(combo);
    EXPECT_EQ(combo.text(), "Heli");
    effectsAfterSave(combo); // "Heli" holds no "."
    EXPECT_EQ(combo.text(), kEffectsPlaceholder);
    EXPECT_EQ(combo.items.size(), 14u);

    combo.index = 1; // "Antikolizní - letadla, heli, apd." holds a "."
    effectsAfterSave(combo);
    EXPECT_EQ(combo.index, 1);
    // Shows the placeholder as item 0 without changing the item count.
    showEffectsPlaceholder(combo);
    EXPECT_EQ(combo.index, 0);
    EXPECT_EQ(combo.items.size(), 14u);
    effectsAfterOpen(combo);
    EXPECT_EQ(combo.text(), kEffectsPlaceholder);
}

TEST(Switch4Effects, GridButtons) {
    std::vector<bool> cells(160, false);
    // Tag 3 inverts every cell: all clear becomes 160 set, and 159 set becomes 1. Tag 0 clears all
    // cells and tag 1 sets all.
    applyGridTag(cells, 3);
    EXPECT_EQ(countSet(cells), 160);
    cells[5] = false;
    applyGridTag(cells, 3);
    EXPECT_EQ(countSet(cells), 1);
    applyGridTag(cells, 0);
    EXPECT_EQ(countSet(cells), 0);
    applyGridTag(cells, 1);
    EXPECT_EQ(countSet(cells), 160);
}

TEST(Switch4Preview, CounterWrapsAndLedsFollowTheColumn) {
    PreviewTimer t;
    std::vector<int> seen;
    // The step counts 1..19, then wraps to 0, giving 20 columns per cycle.
    for (int i = 0; i < 21; ++i) {
        t.tick();
        seen.push_back(t.step());
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[18], 19);
    EXPECT_EQ(seen[19], 0);
    EXPECT_EQ(seen[20], 1);
    EXPECT_TRUE(t.running());

    ProgramValues p(kSwitch4Program);
    // Cell 26 is output 2 of step 4, shown by column index 3, so `previewLeds` takes a zero-based
    // column.
    p.setCell(8 * 3 + 2, true); // output 2 in step 4
    p.setCell(160, true);
    EXPECT_EQ(previewLeds(p, 3), (std::vector<bool>{false, true, false, false, false, false, false, false}));
    EXPECT_EQ(previewLeds(p, 19)[7], true);
    // Column 0 stays dark here because cells 1..8 are clear.
    EXPECT_EQ(previewLeds(p, 0), std::vector<bool>(8, false));
}

TEST(Switch4Preview, AutomaticBrightness) {
    // Modes 0 and 3 have no automatic brightness.
    EXPECT_FALSE(autoBrightness(0, 3));
    EXPECT_FALSE(autoBrightness(3, 3));
    for (int s = 0; s < 20; ++s) {
        auto together = autoBrightness(2, s);
        ASSERT_TRUE(together);
        EXPECT_EQ(together->first, together->second);
    }
    // Mode 1 runs the two LEDs in counterphase. At step 0 the first is dim and the second is blue,
    // and at step 10 they swap.
    auto counter = autoBrightness(1, 0); // level 9
    EXPECT_EQ(counter->first, (Rgb{162, 162, 255}));
    EXPECT_EQ(counter->second, kLedBlue);
    counter = autoBrightness(1, 10); // level 0
    EXPECT_EQ(counter->first, kLedBlue);
    EXPECT_EQ(counter->second, (Rgb{162, 162, 255}));
}

TEST(Switch4Preview, StickSimulator) {
    const LedColours old{{1, 1, 1}, {2, 2, 2}};
    const Rgb dim{160, 160, 255};
    struct Case {
        int mode, p;
        LedColours expected;
    };
    // Mode 3 dims both LEDs at 0 and neither at 160. Mode 4 dims only the first at 0 and only the
    // second at 160, with both blue at 80. Mode 5 dims both only in the middle. Modes 0 and 2 keep
    // the old colours.
    const Case cases[] = {
        {3, 0, {dim, dim}},
        {3, 160, {kLedBlue, kLedBlue}},
        {4, 80, {kLedBlue, kLedBlue}},
        {4, 0, {dim, old.second}},
        {4, 160, {old.first, dim}},
        {5, 0, {kLedBlue, kLedBlue}},
        {5, 160, {kLedBlue, kLedBlue}},
        {5, 80, {dim, dim}},
        {0, 40, old},
        {2, 40, old},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stickBrightness(c.mode, c.p, old), c.expected) << c.mode << " " << c.p;
}

} // namespace
} // namespace tx

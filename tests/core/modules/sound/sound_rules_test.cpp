/*
 * Checks soundConfigView, which turns one BlockValues into the editor's view: which controls are
 * enabled or visible, the label lists of the two inputs, the state of the 16 loop toggles and the
 * value texts. It also checks electricModeGate, the voltage helpers and setEnabledLoops, which
 * switches toggles according to a view made beforehand. values() starts from the start values and
 * sets only the mode, the engine start and the two On/Off types.
 */
#include "core/modules/sound/sound_rules.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/block_values.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

BlockValues values(int mode, int start = 0, int a = 0, int b = 0) {
    BlockValues v(kSoundConfig);
    v.set(snd::Mode, mode);
    v.set(snd::StartEngine, start);
    v.set(snd::OnOffA, a);
    v.set(snd::OnOffB, b);
    return v;
}

// The visible labels of a list as "k:text" lines, for comparing whole lists at once.
std::vector<std::string> shown(const std::array<SoundLabel, 8>& labels) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < labels.size(); ++k)
        if (labels[k].visible) out.push_back(std::to_string(k + 1) + ":" + labels[k].text);
    return out;
}

// One character per toggle, with toggle 1 first: '1' means enabled.
std::string enabledLoops(const SoundConfigView& v) {
    std::string s;
    for (bool e : v.loopEnabled) s += e ? '1' : '0';
    return s;
}

TEST(SoundRules, ModesEnableTheirControls) {
    struct Case {
        int mode, start;
        bool startEngine, engine, timeOff, control, onOffB, menu, loop1Visible;
    };
    // Each row gives the mode, the engine start, then the expected start-engine, engine, time-off,
    // control, On/Off B, loop menu and first-loop flags.
    const Case cases[] = {
        {0, 0, true, true, true, true, true, true, true},
        {0, 1, true, true, false, true, true, true, false},
        {1, 1, false, true, true, true, false, false, true},
        {2, 0, false, false, false, false, true, true, true},
        {3, 1, true, false, false, true, true, true, false},
        {4, 0, false, false, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.start);
        const SoundConfigView v = soundConfigView(values(c.mode, c.start));
        EXPECT_EQ(v.startEngineEnabled, c.startEngine);
        EXPECT_EQ(v.engineEnabled, c.engine);
        EXPECT_EQ(v.engineTimeOffEnabled, c.timeOff);
        EXPECT_EQ(v.controlVisible, c.control);
        // The On/Off A selector is shown exactly when the control selector is hidden.
        EXPECT_EQ(v.onOffAVisible, !c.control);
        EXPECT_EQ(v.onOffBEnabled, c.onOffB);
        EXPECT_EQ(v.loopMenu, c.menu);
        EXPECT_EQ(v.loopVisible[0], c.loop1Visible);
        // Among these modes the warning extension is hidden only in mode 2.
        EXPECT_EQ(v.warningExtensionVisible, c.mode != 2);
    }
}

TEST(SoundRules, LoopTogglesFollowTheOnOffTypes) {
    // The arguments are (mode, start, A, B). For example, mode 0 with B=2 enables toggles 1–8,
    // mode 1 enables none, and mode 2 with A=1 enables 1–2 and 9–12.
    EXPECT_EQ(enabledLoops(soundConfigView(values(0, 0, 2, 0))), "1100000000000000");
    EXPECT_EQ(enabledLoops(soundConfigView(values(3, 0, 0, 1))), "1111000000000000");
    EXPECT_EQ(enabledLoops(soundConfigView(values(0, 0, 0, 2))), "1111111100000000");
    EXPECT_EQ(enabledLoops(soundConfigView(values(1, 0, 2, 2))), "0000000000000000");
    EXPECT_EQ(enabledLoops(soundConfigView(values(2, 0, 1, 0))), "1100000011110000");
    EXPECT_EQ(enabledLoops(soundConfigView(values(2, 0, 2, 2))), "1111111111111111");
}

TEST(SoundRules, EffectsOnlyWithFourSoundsOnInputOne) {
    const SoundConfigView v = soundConfigView(values(2, 0, 1, 0));
    EXPECT_EQ(shown(v.input1), (std::vector<std::string>{"3:1 -> SOUND9.WAV -> libovolný zvuk",
                                                         "4:2 -> SOUND10.WAV -> libovolný zvuk",
                                                         "5:3 -> SOUND11.WAV -> libovolný zvuk",
                                                         "6:4 -> SOUND12.WAV -> libovolný zvuk"}));
    EXPECT_EQ(shown(v.input2), (std::vector<std::string>{"4:1 -> SOUND1.WAV -> libovolný zvuk",
                                                         "5:2 -> SOUND2.WAV -> libovolný zvuk"}));
    EXPECT_TRUE(v.stick1.slidersVisible);
    EXPECT_TRUE(v.scale1Enabled);
}

TEST(SoundRules, EngineListsAndManualStart) {
    BlockValues c = values(3, 1, 0, 2);
    c.set(snd::RevEngine, 0);
    const SoundConfigView v = soundConfigView(c);
    ASSERT_EQ(shown(v.input1).size(), 6u);
    EXPECT_EQ(shown(v.input1).front(), "2:ENGINE1.xxx -> náběh stojícího vozu");
    EXPECT_EQ(shown(v.input1).back(), "7:ENGINE6.xxx -> ztišení stojícího vozu");
    // Index 3 is the fourth line; it is still visible but disabled when the rev-up is off.
    EXPECT_FALSE(v.input1[3].enabled); // rev-up line off with the rev-up disabled
    ASSERT_EQ(shown(v.input2).size(), 8u);
    EXPECT_EQ(v.input2[0].text, "1 -> Manuální Start / Zhasnutí motoru");
    EXPECT_TRUE(v.input2[0].bold);
    EXPECT_EQ(v.input2[7].text, "8 -> SOUND8.WAV -> libovolný zvuk");
    EXPECT_FALSE(v.stick1.slidersVisible);
    // With manual start the stick sliders are hidden and the neutral range starts at 0.
    EXPECT_EQ(v.stick1.neutralFrom, 0);

    // In mode 4 input 2 shows a single, disabled line saying that the input stays unused.
    const SoundConfigView unused = soundConfigView(values(4));
    EXPECT_EQ(shown(unused.input2), std::vector<std::string>{"4:...Vstup zůstává nevyužitý..."});
    EXPECT_FALSE(unused.input2[3].enabled);
    // In mode 0 the first engine line reads as engine starting, while mode 3 with manual start
    // shows a different text for the same file.
    EXPECT_EQ(shown(soundConfigView(values(0)).input1).front(), "2:ENGINE1.xxx -> startování motoru");
}

TEST(SoundRules, ValueTexts) {
    BlockValues c(kSoundConfig);
    c.set(snd::Voltage, 45);
    c.set(snd::MinSpeed, 0);
    c.set(snd::MaxSpeed, 120);
    c.set(snd::AlarmDelay, 1500);
    SoundConfigView v = soundConfigView(c);
    // A voltage of 45 is shown as 4.5 V, that is, in tenths of a volt.
    EXPECT_EQ(v.voltageText, "Sound ALARM pod 4.5 V");
    EXPECT_EQ(v.minSpeedText, "MIN rychlost mot.:0 %");
    EXPECT_EQ(v.maxSpeedText, "MAX rychlost mot.:120 %");
    EXPECT_EQ(v.alarmDelayText, "se zpožděním 1500 ms");
    EXPECT_FALSE(v.voltageEnabled);
    c.set(snd::MinSpeed, 30);
    c.set(snd::VoltageGuard, 1);
    v = soundConfigView(c);
    // A minimum speed other than 0 is shown with a minus sign, so 30 reads as -30 %.
    EXPECT_EQ(v.minSpeedText, "MIN rychlost mot.:-30 %");
    // The voltage control follows VoltageGuard: it is off at the start value and on once the guard
    // is set to 1.
    EXPECT_TRUE(v.voltageEnabled);
}

TEST(SoundRules, ElectricModeNeedsFirmware20OnHardware20) {
    // The arguments are (hardware, firmware, mode). Among these cases only hardware 2.0 with
    // firmware 1.9 and mode 3 is refused; the result resets the mode to 0 and carries the warning.
    const auto refused = electricModeGate("2.0", "1.9", 3);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->mode, 0);
    EXPECT_EQ(refused->warning, "Tato volba je zvukovým modulem podporovaná od firmware v2.0\r\r"
                                "                   Prosím, proveďte upgrade firmware.");
    EXPECT_FALSE(electricModeGate("2.0", "2.0", 4));
    EXPECT_FALSE(electricModeGate("2.1", "1.9", 3));
    EXPECT_FALSE(electricModeGate("2.0", "1.9", 2));
    EXPECT_FALSE(electricModeGate("---", "---", 3));
}

TEST(SoundRules, VoltageLimits) {
    // The result is true only for (55, 56) of these three pairs.
    EXPECT_TRUE(voltageLimitWarning(55, 56));
    EXPECT_FALSE(voltageLimitWarning(54, 56));
    EXPECT_FALSE(voltageLimitWarning(55, 55));
    // Only hardware "2.0" caps the voltage, at 55: 60 becomes 55, 50 stays 50, and on 2.1 the
    // value 60 is kept.
    EXPECT_EQ(soundVoltageForWrite(60, "2.0"), 55);
    EXPECT_EQ(soundVoltageForWrite(60, "2.1"), 60);
    EXPECT_EQ(soundVoltageForWrite(50, "2.0"), 50);
}

TEST(SoundRules, SelectAllSwitchesOnlyEnabledToggles) {
    BlockValues c = values(0, 0, 0, 1);
    c.set(snd::Loop1 + 10, 1); // toggle 11, disabled in mode 0
    // In mode 0 with B=1 only toggles 1–4 are enabled, so selecting all turns on those four and
    // leaves toggle 11 as it was.
    setEnabledLoops(c, soundConfigView(c), true);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(c.get(snd::Loop1 + k - 1), k <= 4 || k == 11 ? 1 : 0) << k;
    setEnabledLoops(c, soundConfigView(c), false);
    // Clearing all also skips the disabled toggle 11, so it stays on.
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(c.get(snd::Loop1 + k - 1), k == 11 ? 1 : 0) << k;
}

} // namespace
} // namespace tx

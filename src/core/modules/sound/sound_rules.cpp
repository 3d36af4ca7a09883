/*
 * Derives the sound page's view state from the configuration values and supplies the page's texts,
 * refusals and write-time adjustments. soundConfigView reads the mode, the engine start and the
 * two on/off choices, then decides enablement, the sixteen loop toggles and two lists of eight
 * labels, with effect series centred in each list. The smaller helpers format texts, refuse
 * electric modes on old firmware, warn about the 5.5 V limit, clamp the threshold for hardware
 * "2.0" and switch the enabled loops.
 */
#include "core/modules/sound/sound_rules.h"

#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch4/switch4_rules.h"
#include "core/modules/switch_common/block_values.h"
#include "core/protocol/version_gate.h"

#include <algorithm>

namespace tx {

namespace {

constexpr std::string_view kEngineLines[] = {
    "ENGINE1.xxx -> startování motoru", "ENGINE2.xxx -> volnoběh motoru",  "ENGINE3.xxx -> zrychlení motoru",
    "ENGINE4.xxx -> motor v jízdě",     "ENGINE5.xxx -> zpomalení motoru", "ENGINE6.xxx -> zhasnutí motoru"};
constexpr std::string_view kElectricLines[] = {
    "ENGINE1.xxx -> náběh stojícího vozu", "ENGINE2.xxx -> zvuk stojícího vozu",
    "ENGINE3.xxx -> zrychlování jízdy",    "ENGINE4.xxx -> vůz v jízdě",
    "ENGINE5.xxx -> zpomalování jízdy",    "ENGINE6.xxx -> ztišení stojícího vozu"};
constexpr std::string_view kManualStartLine = "1 -> Manuální Start / Zhasnutí motoru";
constexpr std::string_view kUnusedInput = "...Vstup zůstává nevyužitý...";

// Line k (1-based) of an effect series whose first file is SOUND`first`.WAV.
std::string effectLine(int k, int first) {
    return std::to_string(k) + " -> SOUND" + std::to_string(first + k - 1) + ".WAV -> libovolný zvuk";
}

// Shows `count` lines of a series from label `from` (1-based); the caller sets line 1 if it differs.
void showSeries(std::array<SoundLabel, 8>& labels, int from, int count, int first) {
    for (int k = 1; k <= count; ++k) {
        // The index is from + k − 2 because both from and k are 1-based. For example, from 3 with
        // count 4 fills indexes 2..5, and seriesStart keeps every series inside the eight labels.
        SoundLabel& l = labels[static_cast<std::size_t>(from + k - 2)];
        l.visible = true;
        l.text = effectLine(k, first);
    }
}

// How many effect lines the choice of a "Zap/Vyp" combo gives: 2, 4 or 8; none without a choice.
int seriesLength(int onOff) {
    // Any other value, including a negative one, yields 0, so the caller shows no series.
    return onOff == 0 ? 2 : onOff == 1 ? 4 : onOff == 2 ? 8 : 0;
}

// The first label of a series of `count` lines: centred in the list of eight.
int seriesStart(int count) {
    // Count 2 starts at label 4 (labels 4–5), count 4 at label 3 (labels 3–6), and count 8 at
    // label 1 (labels 1–8).
    return count == 2 ? 4 : count == 4 ? 3 : 1;
}

} // namespace

std::string soundVoltageText(int tenths) {
    return voltageAlarmText(tenths, "Sound ALARM pod ");
}

std::string maxSpeedText(int percent) {
    return "MAX rychlost mot.:" + std::to_string(percent) + " %";
}

std::string minSpeedText(int percent) {
    // Any non-zero percent gets a minus sign: 30 shows "MIN rychlost mot.:-30 %", while 0 shows
    // "MIN rychlost mot.:0 %".
    return std::string(percent == 0 ? "MIN rychlost mot.:" : "MIN rychlost mot.:-") +
           std::to_string(percent) + " %";
}

SoundConfigView soundConfigView(const BlockValues& c) {
    SoundConfigView v{};
    const int m = c.get(snd::Mode);
    const int s = c.get(snd::StartEngine);
    const int a = c.get(snd::OnOffA);
    const int b = c.get(snd::OnOffB);
    // Mode "Pouze elektromotor" has no effects input, like "Pouze spalovací motor".
    const bool noEffects = m == 1 || m == 4;

    v.warningExtensionVisible = m != 2;
    v.startEngineEnabled = m == 0 || m == 3;
    v.engineEnabled = m == 0 || m == 1;
    // Time-off is enabled with automatic start outside mode 2, or in either no-effects mode
    // whatever the start setting.
    v.engineTimeOffEnabled = (s == 0 && m != 2) || noEffects;
    v.voltageEnabled = c.get(snd::VoltageGuard) == 1;
    v.controlVisible = m != 2;
    v.onOffAVisible = m == 2;
    v.onOffBEnabled = !noEffects;
    v.loopMenu = !noEffects;

    v.loopVisible.fill(true);
    // Toggle 1 is hidden only with manual start in modes 0 and 3. In that case the first label of
    // input 2's series reads as the manual start line.
    v.loopVisible[0] = s == 0 || m == 1 || m == 2 || m == 4;
    // Toggles 1–8 follow choice B: 2 toggles for choice 0, 4 for choice 1 and all 8 for choice 2,
    // and none without effects. For example, b = 1 enables toggles 1–4.
    for (int k = 1; k <= 8; ++k)
        v.loopEnabled[static_cast<std::size_t>(k - 1)] =
            !noEffects && (k <= 2 || (k <= 4 && b >= 1) || b == 2);
    // Toggles 9–16 follow choice A in the same way, but only in mode 2.
    for (int k = 9; k <= 16; ++k)
        v.loopEnabled[static_cast<std::size_t>(k - 1)] = m == 2 && (k <= 10 || (k <= 12 && a >= 1) || a == 2);

    // Input 1: the engine's six files, or in mode 2 a series of effect sounds from SOUND9.WAV.
    if (m == 2) {
        const int count = seriesLength(a);
        if (count) showSeries(v.input1, seriesStart(count), count, 9);
    } else if (m >= 0 && m <= 4) {
        // Modes 3 and 4 take the electric texts. The six lines fill labels 2..7, so labels 1 and 8
        // stay hidden.
        const auto& lines = m == 3 || m == 4 ? kElectricLines : kEngineLines;
        for (int k = 0; k < 6; ++k) {
            v.input1[static_cast<std::size_t>(k + 1)].visible = true;
            v.input1[static_cast<std::size_t>(k + 1)].text = std::string(lines[k]);
        }
    }
    v.input1[3].enabled = c.get(snd::RevEngine) == 1;

    // Input 2: unused without effects, else a series from SOUND1.WAV whose first line may be the
    // manual engine start.
    if (noEffects) {
        v.input2[3] = {true, false, false, std::string(kUnusedInput)};
    } else if (m >= 0) {
        const int count = seriesLength(b);
        if (count) {
            const int from = seriesStart(count);
            showSeries(v.input2, from, count, 1);
            SoundLabel& first = v.input2[static_cast<std::size_t>(from - 1)];
            if (!v.loopVisible[0]) first.text = std::string(kManualStartLine);
            first.bold = s == 1 && v.startEngineEnabled;
        }
    }

    const int cal = c.get(snd::CalStick);
    const int neutral = c.get(snd::Neutral);
    v.stick2 = stickView(cal, neutral);
    // Input 1 copies input 2's stick view. Its sliders show only in mode 2, and otherwise its
    // neutral band is zeroed.
    v.stick1 = v.stick2;
    v.stick1.slidersVisible = v.onOffAVisible;
    if (!v.onOffAVisible) v.stick1.neutralFrom = v.stick1.neutralTo = 0;
    v.scale1Enabled = v.onOffAVisible;
    v.scale2Enabled = cal == 1;

    v.voltageText = soundVoltageText(c.get(snd::Voltage));
    v.maxSpeedText = maxSpeedText(c.get(snd::MaxSpeed));
    v.minSpeedText = minSpeedText(c.get(snd::MinSpeed));
    v.alarmDelayText = alarmDelayText(c.get(snd::AlarmDelay));
    return v;
}

std::optional<ModeRefusal> electricModeGate(std::string_view hwLabel, std::string_view fwLabel, int mode) {
    // Refuses only modes 3 and up, on hardware label "2.0" with firmware below 2.0, and falls back
    // to mode 0.
    if (hwLabel != "2.0" || !versionLess(fwLabel, "2.0") || mode < 3) return std::nullopt;
    return ModeRefusal{"Tato volba je zvukovým modulem podporovaná od firmware v2.0\r\r" +
                           std::string(19, ' ') + "Prosím, proveďte upgrade firmware.",
                       0};
}

std::optional<std::string> voltageLimitWarning(int previousShown, int position) {
    // Warns only on crossing the limit: position 56 after a shown 55 warns, but 57 after a shown
    // 56 does not.
    if (position <= 55 || previousShown != 55) return std::nullopt;
    return "Halvo v2.0 akceptuje napěťový limit pouze do hodnoty 5.5V\r\r" + std::string(12, ' ') +
           "Vyšší hodnota bude automaticky ignorována.";
}

int soundVoltageForWrite(int voltage, std::string_view hw) {
    return hw == "2.0" ? std::min(voltage, 55) : voltage;
}

void normaliseTypeOfGas(BlockValues& config) {
    // Only the separator index 4 is rewritten, to 1; every other value passes unchanged.
    if (config.get(snd::TypeOfGas) == kTypeOfGasSeparator) config.set(snd::TypeOfGas, 1);
}

void setEnabledLoops(BlockValues& config, const SoundConfigView& view, bool on) {
    for (int k = 0; k < kLoopToggles; ++k)
        if (view.loopEnabled[static_cast<std::size_t>(k)]) config.set(snd::Loop1 + k, on ? 1 : 0);
}

} // namespace tx

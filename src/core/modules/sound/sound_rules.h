#pragma once

#include "core/modules/switch_common/stick_rules.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

class BlockValues;

// One label of the "Definice zvuku" lists (lblInput1_k, lblInput2_k).
struct SoundLabel {
    bool visible = false;
    bool enabled = true;
    bool bold = false;
    std::string text;
};

// What the sound configuration decides on the page (values in, view state out).
struct SoundConfigView {
    bool warningExtensionVisible;     // lblWarningExtension
    bool startEngineEnabled;          // cbStartEngine
    bool engineEnabled;               // e/udMinSpeed20, e/udMaxSpeed20, cbTypeOfGas20, cbRevEngine20
    bool engineTimeOffEnabled;        // cbEngineTimeOff20
    bool voltageEnabled;              // udRcs20, eVoltage20, e/udAlarmDelay20, cbAlarmTime20
    bool controlVisible;              // cbControl20 (cbZapVyp20_A stands in its place otherwise)
    bool onOffAVisible;               // cbZapVyp20_A
    bool onOffBEnabled;               // cbZapVyp20_B
    bool loopMenu;                    // the loop group's context menu ("Vybrat vše", "Zrušit výběr")
    std::array<bool, 16> loopVisible; // RadioButton1..16
    std::array<bool, 16> loopEnabled;
    std::array<SoundLabel, 8> input1; // lblInput1_1..8
    std::array<SoundLabel, 8> input2; // lblInput2_1..8
    StickView stick1;                 // input 1 (tbLeft20_1, tbNeutral20_1, tbRight20_1)
    StickView stick2;                 // input 2
    bool scale1Enabled;               // lbl20_800in1 .. lbl20_2200in1
    bool scale2Enabled;               // lbl20_800in2 .. lbl20_2200in2
    std::string voltageText;          // eVoltage20
    std::string maxSpeedText;         // eMaxSpeed20
    std::string minSpeedText;         // eMinSpeed20
    std::string alarmDelayText;       // eAlarmDelay20
};
SoundConfigView soundConfigView(const BlockValues& config);

std::string soundVoltageText(int tenths);
std::string maxSpeedText(int percent);
std::string minSpeedText(int percent);

// Electric motors need firmware 2.0 on hardware "2.0": for the version labels of the page and a
// chosen mode, the warning to show and the mode to fall back to (0), if the mode is refused.
struct ModeRefusal {
    std::string warning;
    int mode = 0;
};
std::optional<ModeRefusal> electricModeGate(std::string_view hwLabel, std::string_view fwLabel, int mode);

// The 5.5 V warning of the voltage field: shown when the threshold rises above 55 right after it
// showed exactly 55.
std::optional<std::string> voltageLimitWarning(int previousShown, int position);

// The threshold a write sends to hardware `hw`: a "2.0" module takes at most 5.5 V.
int soundVoltageForWrite(int voltage, std::string_view hw);

// A read record holds a separator or erased byte for the acceleration: "Akcelerace - normální".
// Applied wherever values come from outside (module, settings file).
void normaliseTypeOfGas(BlockValues& config);

// The loop toggles that "Vybrat vše" (on = true) or "Zrušit výběr" switch: every enabled one.
void setEnabledLoops(BlockValues& config, const SoundConfigView& view, bool on);

inline constexpr std::string_view kDefinitionCaption = "Definice zvuku";
inline constexpr std::string_view kDefinitionChangedCaption = "* D e f i n i c e  z v u k u *";
inline constexpr std::string_view kSoundDefaultsDone =
    "Nastavení bylo uvedeno do výchozích hodnot. Nyní je potřeba konfiguraci zapsat do RC modulu.";
inline constexpr std::string_view kWarningExtension =
    "Přípona souboru \"ENGINE_.xxx\" může být [WAV] nebo [SM2]";

} // namespace tx

/*
 * Describes the sound module's configuration record as a constexpr field table, together with its
 * combo item lists, the loop bit layout, the loop settings keys and named field indexes resolved
 * at compile time. Each Field entry carries its own address, so the array order serves the
 * settings file while the addresses place the bytes in the record. Addresses 20..31 and 33 always
 * hold the constant 0x1A. The snd indexes are how the rules and operations read and set values in
 * a BlockValues.
 */
#pragma once

#include "core/modules/switch_common/common_items.h"
#include "core/modules/switch_common/field_table.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tx {

// The sound module ("Halvo v2.x", hardware "2.0", "2.1", "2.2"): its whole configuration is the
// 41-byte record TSoundConfig at addresses 1..41; settings file "halvo_v20.ini".
inline constexpr std::uint8_t kSoundTypeCode = 2;
inline constexpr std::string_view kSoundSettingsFile = "halvo_v20.ini";

// The item index is the stored Mode value. Modes 0 and 3 offer the engine start setting, mode 2 is
// the only one with effects on input 1, and modes 1 and 4 have no effects.
inline constexpr std::string_view kMode20Items[] = {"Spalovací motor + efekty", "Pouze spalovací motor",
                                                    "Pouze efekty", "Elektromotor + efekty",
                                                    "Pouze elektromotor"};
inline constexpr std::string_view kStateLed20Items[] = {"Stavové LED - vypnuty", "Stavové LED - zapnuty"};
inline constexpr std::string_view kInitSound20Items[] = {"Inicializač.zvuk - vypnut",
                                                         "Inicializač.zvuk - zapnut"};
inline constexpr std::string_view kStartEngineItems[] = {"Start mot. - Automaticky", "Start mot. - Manuálně"};
inline constexpr std::string_view kEngineTimeOff20Items[] = {
    "Čas zhasnutí po - 10 s", "Čas zhasnutí po - 20 s", "Čas zhasnutí po - 30 s", "Čas zhasnutí po - 1 min"};
// Index 4 is the "-" separator, which normaliseTypeOfGas turns into 1.
inline constexpr std::string_view kTypeOfGas20Items[] = {
    "Akcelerace - pomalá",   "Akcelerace - normální", "Akcelerace - rychlá", "Akcelerace - Turbo", "-",
    "Akcelerace - lineární", "Akcelerace - exponenc."};
inline constexpr int kTypeOfGasSeparator = 4;
inline constexpr std::string_view kRevEngine20Items[] = {"Protůrování - zakázáno", "Protůrování - povoleno"};
inline constexpr std::string_view kVoltageGuard20Items[] = {"Nehlídat palub.napětí",
                                                            "Hlídat palub.napětí --->"};
inline constexpr std::string_view kAlarmTime20Items[] = {"Alarmovat nepřetržitě", "Alarmovat každých 10 s",
                                                         "Alarmovat každých 30 s"};
// cbControl20 shows only outside mode 2; in mode 2 the on/off A combo takes its place.
inline constexpr std::string_view kControl20Items[] = {"Pozice neutrálu - střed", "Pozice neutrálu - kraj"};
// Choice index 0, 1 or 2 gives an effect series of 2, 4 or 8 lines and enables that many loop
// toggles.
inline constexpr std::string_view kZapVyp20Items[] = {
    "Aktivovat v krajní poloze kniplu [1..2]", "Sepni krátce / dlouze [1..4]", "Kódově sepni -> [1..8]"};
// The sound module's start-up times: the switch list without its voltage item.
inline constexpr std::span<const std::string_view> kInitialization20Items{kInitializationItems, 4};

// Loop toggles: RadioButton1..8 in the bits 7..0 of address 16, RadioButton9..16 in those of 17.
inline constexpr int kLoopToggles = 16;
// Toggle 1 maps to 0x80 and toggle 8 to 0x01; toggle 9 maps to 0x80 and toggle 16 to 0x01 of
// address 17. For example, toggle 3 gives 1 << 5 = 0x20.
inline constexpr std::uint8_t loopMask(int toggle) {
    return static_cast<std::uint8_t>(1u << (toggle <= 8 ? 8 - toggle : 16 - toggle));
}

// The settings keys of the loop toggles: eight characters "0"/"1", toggle 1 (or 9) first.
inline constexpr std::string_view kLoopHighKey = "StillAroundHigh";
inline constexpr std::string_view kLoopLowKey = "StillAroundLow";

// The record's fields in the order of the settings file (the loop toggles, stored there as two
// texts of eight characters each, and the reserved bytes close the table). Each field carries its own
// address.
inline constexpr Field kSoundConfigFields[] = {
    comboField("cbMode20", "Mode", kMode20Items, 0, 0, 0, 1, true),
    comboField("cbInicializace20", "Initialization", kInitialization20Items, 1, 0, 1, 2, true),
    comboField("cbStateLED20", "StateLED", kStateLed20Items, 1, 1, 1, 3, true),
    comboField("cbInicZvuk20", "InitSound", kInitSound20Items, 1, std::nullopt, 1, 4, true),
    comboField("cbFailSafe20", "FailSafe", kFailSafeItems, 1, 1, 1, 5, true),
    comboField("cbStartEngine", "StartEngine", kStartEngineItems, 0, 0, 0, 6, true),
    comboField("cbVoltageGuard20", "VoltageGuard", kVoltageGuard20Items, 0, 0, 0, 7, true),
    positionField("udRcs20", "Voltage", 40, 60, 1, 45, 45, 45, 8, Wire::Raw),
    comboField("cbEngineTimeOff20", "EngineTimeOff", kEngineTimeOff20Items, 0, 0, 0, 9, true),
    withReadFallback(positionField("udMinSpeed20", "MinSpeed", 0, 100, 10, 100, 0, 0, 11, Wire::Raw), 254, 0),
    withReadFallback(positionField("udMaxSpeed20", "MaxSpeed", 10, 150, 10, 100, 100, 100, 10, Wire::Raw),
                     254, 100),
    withReadFallback(comboField("cbTypeOfGas20", "TypeOfGas", kTypeOfGas20Items, 1, 1, 0, 12), 254, 1),
    withReadFallback(comboField("cbRevEngine20", "RevEngine", kRevEngine20Items, 1, 1, 1, 13), 254, 1),
    withReadFallback(
        positionField("udAlarmDelay20", "AlarmDelay", 0, 20000, 100, 0, 1000, 0, 15, Wire::Scaled, 100), 200,
        0),
    withReadFallback(comboField("cbAlarmTime20", "AlarmTime", kAlarmTime20Items, 0, 0, 0, 14, true), 254, 0),
    bitField("RadioButton1", kLoopHighKey, 16, loopMask(1)),
    bitField("RadioButton2", kLoopHighKey, 16, loopMask(2)),
    bitField("RadioButton3", kLoopHighKey, 16, loopMask(3)),
    bitField("RadioButton4", kLoopHighKey, 16, loopMask(4)),
    bitField("RadioButton5", kLoopHighKey, 16, loopMask(5)),
    bitField("RadioButton6", kLoopHighKey, 16, loopMask(6)),
    bitField("RadioButton7", kLoopHighKey, 16, loopMask(7)),
    bitField("RadioButton8", kLoopHighKey, 16, loopMask(8)),
    bitField("RadioButton9", kLoopLowKey, 17, loopMask(9)),
    bitField("RadioButton10", kLoopLowKey, 17, loopMask(10)),
    bitField("RadioButton11", kLoopLowKey, 17, loopMask(11)),
    bitField("RadioButton12", kLoopLowKey, 17, loopMask(12)),
    bitField("RadioButton13", kLoopLowKey, 17, loopMask(13)),
    bitField("RadioButton14", kLoopLowKey, 17, loopMask(14)),
    bitField("RadioButton15", kLoopLowKey, 17, loopMask(15)),
    bitField("RadioButton16", kLoopLowKey, 17, loopMask(16)),
    comboField("cbZapVyp20_A", "OnOffTypeA", kZapVyp20Items, 0, 0, 0, 18, true),
    comboField("cbZapVyp20_B", "OnOffTypeB", kZapVyp20Items, 0, 0, 0, 19, true),
    comboField("cbControl20", "ControlType", kControl20Items, 0, 0, 0, 32, true),
    comboField("cbCalKnipl20", "CalStick", kCalStickItems, 0, 0, 0, 34, true),
    comboField("cbNeutral20", "Neutral", kNeutralItems, 2, 2, 2, 35, true),
    positionField("tbLeft20_1", "StickLeft1", kLowerThresholdMin, kLowerThresholdMax, 1, kLowerThresholdStart,
                  1136, 1136, 36, Wire::ThresholdLow),
    positionField("tbRight20_1", "StickRight1", kUpperThresholdMin, kUpperThresholdMax, 1,
                  kUpperThresholdStart, 1872, 1872, 37, Wire::ThresholdHigh),
    positionField("tbLeft20_0", "StickLeft2", kLowerThresholdMin, kLowerThresholdMax, 1, kLowerThresholdStart,
                  1136, 1136, 38, Wire::ThresholdLow),
    positionField("tbRight20_0", "StickRight2", kUpperThresholdMin, kUpperThresholdMax, 1,
                  kUpperThresholdStart, 1872, 1872, 39, Wire::ThresholdHigh),
    comboField("cbReverse20_1", "Reverse1", kReverseItems, 0, 0, 0, 40, true),
    comboField("cbReverse20_0", "Reverse2", kReverseItems, 0, 0, 0, 41, true),
    constantField(20, 0x1A),
    constantField(21, 0x1A),
    constantField(22, 0x1A),
    constantField(23, 0x1A),
    constantField(24, 0x1A),
    constantField(25, 0x1A),
    constantField(26, 0x1A),
    constantField(27, 0x1A),
    constantField(28, 0x1A),
    constantField(29, 0x1A),
    constantField(30, 0x1A),
    constantField(31, 0x1A),
    constantField(33, 0x1A),
};
// The record is 41 bytes from address 1, stored under section "Configuration" for type code 2.
inline constexpr BlockTable kSoundConfig{kSoundTypeCode, 1, 41, "Configuration", kSoundConfigFields};

namespace snd {
// Field indexes of the table.
inline constexpr int Mode = fieldIndex(kSoundConfigFields, "cbMode20");
// StartEngine 1 (manual) hides loop toggle 1 in modes 0 and 3, and makes input 2's first label
// bold when the start combo is enabled.
inline constexpr int StartEngine = fieldIndex(kSoundConfigFields, "cbStartEngine");
// Only value 1 enables the voltage controls.
inline constexpr int VoltageGuard = fieldIndex(kSoundConfigFields, "cbVoltageGuard20");
// The threshold counts tenths of a volt, as soundVoltageText takes tenths, so 55 is the 5.5 V cap
// of hardware "2.0".
inline constexpr int Voltage = fieldIndex(kSoundConfigFields, "udRcs20");
inline constexpr int MinSpeed = fieldIndex(kSoundConfigFields, "udMinSpeed20");
inline constexpr int MaxSpeed = fieldIndex(kSoundConfigFields, "udMaxSpeed20");
inline constexpr int TypeOfGas = fieldIndex(kSoundConfigFields, "cbTypeOfGas20");
inline constexpr int RevEngine = fieldIndex(kSoundConfigFields, "cbRevEngine20");
inline constexpr int AlarmDelay = fieldIndex(kSoundConfigFields, "udAlarmDelay20");
// OnOffA drives input 1 and toggles 9..16, only in mode 2; OnOffB drives input 2 and toggles 1..8.
inline constexpr int OnOffA = fieldIndex(kSoundConfigFields, "cbZapVyp20_A");
inline constexpr int OnOffB = fieldIndex(kSoundConfigFields, "cbZapVyp20_B");
// CalStick 1 enables input 2's scale labels.
inline constexpr int CalStick = fieldIndex(kSoundConfigFields, "cbCalKnipl20");
inline constexpr int Neutral = fieldIndex(kSoundConfigFields, "cbNeutral20");
// Stick 1 is tbLeft20_1 and tbRight20_1 at addresses 36 and 37, and stick 2 is the _0 pair at 38
// and 39, so the control suffix digits run opposite to the key digits.
inline constexpr int StickLeft1 = fieldIndex(kSoundConfigFields, "tbLeft20_1");
inline constexpr int StickRight1 = fieldIndex(kSoundConfigFields, "tbRight20_1");
inline constexpr int StickLeft2 = fieldIndex(kSoundConfigFields, "tbLeft20_0");
inline constexpr int StickRight2 = fieldIndex(kSoundConfigFields, "tbRight20_0");
// Toggle k (1..16) is field Loop1 + k − 1.
inline constexpr int Loop1 = fieldIndex(kSoundConfigFields, "RadioButton1");
// These asserts require each looked-up index to be non-negative, so the build fails if a name
// lookup yields a negative index.
static_assert(Mode >= 0 && Voltage >= 0 && AlarmDelay >= 0 && StickRight2 >= 0 && Loop1 >= 0);
// Loop1 + k − 1 addressing needs the sixteen RadioButton entries to stay consecutive in the array;
// this checks that the last one sits 15 after the first.
static_assert(fieldIndex(kSoundConfigFields, "RadioButton16") == Loop1 + 15);
} // namespace snd

} // namespace tx

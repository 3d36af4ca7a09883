/*
 * Describes generation 5 of the switch as compile-time data. It holds the hardware and settings
 * file names, the fail-safe firmware threshold, the combo texts, and the configuration and program
 * field tables bound to their blocks. The sw5 indexes let rules code read fields by position. The
 * effect list and the program file format close the description.
 */
#pragma once

#include "core/modules/switch_common/common_items.h"
#include "core/modules/switch_common/effects.h"
#include "core/modules/switch_common/field_table.h"
#include "core/modules/switch_common/program_file.h"
#include "core/modules/switch_common/program_values.h"

#include <span>
#include <string_view>

namespace tx {

// Switch generation 5 (hardware "5.0"): two relay outputs, one input; configuration block at
// 1..10 (TSwitch5Config), program block at 48..70 (TSwitch5Program), "orvak_v50.ini".
inline constexpr std::uint8_t kSwitch5TypeCode = 5;
inline constexpr std::string_view kSwitch5Hardware[] = {"5.0"};
inline constexpr std::string_view kSwitch5SettingsFile = "orvak_v50.ini";
// Firmware from which the module honours the fail-safe output state.
inline constexpr std::string_view kSwitch5FailSafeStateFirmware = "2.2";

// There are two states. switch5ConfigView enables this combo only when FailSafe is at index 1 and
// a known firmware is not below kSwitch5FailSafeStateFirmware.
inline constexpr std::string_view kFailSafeState50Items[] = {"Výstupy při FailSafe - OFF",
                                                             "Výstupy při FailSafe - ON"};

// The configuration fields in the order of the settings file; address 1 always carries 0 and
// address 5 the filler 0x1A.
inline constexpr Field kSwitch5ConfigFields[] = {
    comboField("cbInicializace50", "Initialization", std::span(kInitializationItems).first(4), 1, 0, 1, 2,
               true),
    comboField("cbFailSafe50", "FailSafe", kFailSafeItems, 1, 1, 1, 3, true),
    comboField("cbFailSafeState50", "FailSafeState", kFailSafeState50Items, 1, 1, 1, 4, true),
    comboField("cbCalKnipl50", "CalStick", kCalStickItems, 0, 0, 1, 8),
    comboField("cbNeutral50", "Neutral", kNeutralItems, 2, 2, 1, 7, true),
    positionField("tbLeft50", "StickLeft", kLowerThresholdMin, kLowerThresholdMax, 1, kLowerThresholdStart,
                  1136, 1136, 9, Wire::ThresholdLow),
    positionField("tbRight50", "StickRight", kUpperThresholdMin, kUpperThresholdMax, 1, kUpperThresholdStart,
                  1872, 1872, 10, Wire::ThresholdHigh),
    comboField("cbReverse50", "Reverse", kReverseItems, 0, 0, 0, 6, true),
    constantField(1, 0),
    constantField(5, 0x1A),
};
// Start 1 and length 10 give the addresses 1..10, and the rows name each of them once, with 1 and
// 5 held constant. Initialization offers only the first four entries of the shared list.
inline constexpr BlockTable kSwitch5Config{kSwitch5TypeCode, 1, 10, "Configuration", kSwitch5ConfigFields};

// These ten modes are one fewer than in generation 4's list, and they name outputs in place of
// sections with the range [1..2].
inline constexpr std::string_view kOnOff50Items[] = {"Spustit program po zapnutí napájení",
                                                     "Aktivovat jen v krajní poloze kniplu",
                                                     "Pohybem kniplu -> Zap / Vyp",
                                                     "2 polohový spínač -> Zap / Vyp",
                                                     "3 polohový spínač -> OFF, S1, S2",
                                                     "Výstupy ovládány nezávisle",
                                                     "Výstupy nezávisle -> Zap / Vyp",
                                                     "Postupně sepni -> [1..2]",
                                                     "Kódově sepni -> [1..2]",
                                                     "Sepni ve smyčce -> [0..2..0]"};

// The relays take no step shorter than 50 ms.
inline constexpr Field kSwitch5ProgramFields[] = {
    positionField("udCasovaOsa50", "TimeAxe", 50, 500, 5, 100, std::nullopt, 100, 68, Wire::Scaled, 5),
    comboField("cbZapVyp50", "OnOff", kOnOff50Items, 0, std::nullopt, 2, 69, true),
    comboField("cbOneLoop50", "OneLoop", kOneLoopItems, 0, std::nullopt, 0, 70, false, Wire::IndexOrZero),
};
// Start 48 and length 23 give 48..70, and the three program rows sit at 68..70 at its end.
inline constexpr ProgramTable kSwitch5Program{
    {kSwitch5TypeCode, 48, 23, "Presets", kSwitch5ProgramFields}, 2, 5, false};

namespace sw5 {
// Each index is found by control name in the two tables above; the static_assert covers three of
// them.
inline constexpr int FailSafe = fieldIndex(kSwitch5ConfigFields, "cbFailSafe50");
inline constexpr int FailSafeState = fieldIndex(kSwitch5ConfigFields, "cbFailSafeState50");
inline constexpr int CalStick = fieldIndex(kSwitch5ConfigFields, "cbCalKnipl50");
inline constexpr int Neutral = fieldIndex(kSwitch5ConfigFields, "cbNeutral50");
inline constexpr int StickLeft = fieldIndex(kSwitch5ConfigFields, "tbLeft50");
inline constexpr int StickRight = fieldIndex(kSwitch5ConfigFields, "tbRight50");
// This indexes the program table; relaySpeedCheck adds its value once for each step it visits.
inline constexpr int TimeAxe = fieldIndex(kSwitch5ProgramFields, "udCasovaOsa50");
inline constexpr int OnOff = fieldIndex(kSwitch5ProgramFields, "cbZapVyp50");
inline constexpr int OneLoop = fieldIndex(kSwitch5ProgramFields, "cbOneLoop50");
static_assert(FailSafeState >= 0 && StickRight >= 0 && OneLoop >= 0);
} // namespace sw5

std::span<const Effect> switch5Effects();

// This format has 40 where generation 4 has 160; the version text and the extension mark
// generation-5 program files.
inline constexpr ProgramFileFormat kSwitch5ProgramFile{"v5.0", ".r50", 40, false};

} // namespace tx

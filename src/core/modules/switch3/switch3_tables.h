/*
 * Describes generation 3 of the switch for the shared table machinery: the configuration block's
 * fields, the program block's per-program fields, the combo item lists, named field indexes, the
 * effect list accessor and the program file format. As in the sound tables, each field carries its
 * own address, so the array order follows the settings file while the addresses lay out the block.
 * The sw3 indexes are how the rules read values.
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

// Switch generation 3 (hardware "3.0", "3.1"): four outputs, one input; configuration block at
// 1..12 (TSwitch3Config), program block at 48..70 (TSwitch3Program), "orvak_v30.ini".
inline constexpr std::uint8_t kSwitch3TypeCode = 3;
inline constexpr std::string_view kSwitch3Hardware[] = {"3.0", "3.1"};
inline constexpr std::string_view kSwitch3SettingsFile = "orvak_v30.ini";
// A read needs module firmware of at least this version.
inline constexpr std::string_view kSwitch3ReadFirmware = "5.0";

// Program index 1 enables corner speed and index 2 the turn-signal delay in switch3ConfigView.
inline constexpr std::string_view kProg30Items[] = {"Prog. č.0 - PC",         "Prog. č.1 - Corner",
                                                    "Prog. č.2 - Směrovky",   "Prog. č.3 - Brzda , zpátečka",
                                                    "Prog. č.4 - Jet engine", "Prog. č.5 - Sepni PWM"};
// Generations 3 and 5 offer the initialisation times without the voltage display.
inline constexpr std::span<const std::string_view> kInitialization30Items =
    std::span(kInitializationItems).first(4);

// The configuration fields in the order of the settings file. Fail-safe comes before the
// initialisation flash in the block, the other way round than in generation 4.
inline constexpr Field kSwitch3ConfigFields[] = {
    comboField("cbProg30", "Program", kProg30Items, 0, 0, 0, 1, true),
    comboField("cbInicializace30", "Initialization", kInitialization30Items, 1, 0, 1, 2, true),
    comboField("cbInicBlik30", "InitFlash", kInitFlashItems, 1, 1, 1, 4, true),
    comboField("cbFailSafe30", "FailSafe", kFailSafeItems, 1, 1, 1, 3, true),
    comboField("cbCornerSpeed30", "CornerSpeed", kCornerSpeedItems, 1, 1, 1, 5),
    comboField("cbProdlevaSmerovkyTime30", "DelayWinkers", kDelayWinkersItems, 0, 0, 0, 6),
    comboField("cbNastavVysilacem30", "ConfTrans", kConfTransItems, 1, 1, 1, 7),
    comboField("cbCalKnipl30", "CalStick", kCalStickItems, 0, 0, 1, 10),
    comboField("cbNeutral30", "Neutral", kNeutralItems, 2, 2, 1, 9, true),
    positionField("tbLeft30", "StickLeft", kLowerThresholdMin, kLowerThresholdMax, 1, kLowerThresholdStart,
                  1136, 1136, 11, Wire::ThresholdLow),
    positionField("tbRight30", "StickRight", kUpperThresholdMin, kUpperThresholdMax, 1, kUpperThresholdStart,
                  1872, 1872, 12, Wire::ThresholdHigh),
    comboField("cbReverse30", "Reverse", kReverseItems, 0, 0, 0, 8, true),
};
// The field addresses 1..12 each appear exactly once, so every byte of the twelve-byte block is
// covered.
inline constexpr BlockTable kSwitch3Config{kSwitch3TypeCode, 1, 12, "Configuration", kSwitch3ConfigFields};

// The stored index selects the section labels and the one-loop state in switch3ProgramView.
inline constexpr std::string_view kOnOff30Items[] = {"Spustit program po zapnutí napájení",
                                                     "Aktivovat jen v krajní poloze kniplu",
                                                     "Pohybem kniplu -> Zap / Vyp",
                                                     "2 polohový spínač -> Zap / Vyp",
                                                     "3 polohový spínač -> OFF, S1, S2",
                                                     "Sekce ovládány nezávisle",
                                                     "Sekce nezávisle -> Zap / Vyp",
                                                     "Postupně sepni -> [1..4]",
                                                     "Kódově sepni -> [1..4]",
                                                     "Sepni krátce / dlouze",
                                                     "Sepni ve smyčce -> [0..4..0]"};

// The three fields sit at addresses 68..70, the end of the 23-byte program block starting at 48.
inline constexpr Field kSwitch3ProgramFields[] = {
    positionField("udCasovaOsa30", "TimeAxe", 5, 500, 5, 100, std::nullopt, 100, 68, Wire::Scaled, 5),
    comboField("cbZapVyp30", "OnOff", kOnOff30Items, 0, std::nullopt, 2, 69, true),
    comboField("cbOneLoop30", "OneLoop", kOneLoopItems, 0, std::nullopt, 0, 70, false, Wire::IndexOrZero),
};
// The block spans 23 bytes from address 48 (48..70) and is stored under section "Presets".
inline constexpr ProgramTable kSwitch3Program{
    {kSwitch3TypeCode, 48, 23, "Presets", kSwitch3ProgramFields}, 4, 5, false};

namespace sw3 {
inline constexpr int Program = fieldIndex(kSwitch3ConfigFields, "cbProg30");
inline constexpr int CalStick = fieldIndex(kSwitch3ConfigFields, "cbCalKnipl30");
inline constexpr int Neutral = fieldIndex(kSwitch3ConfigFields, "cbNeutral30");
inline constexpr int StickLeft = fieldIndex(kSwitch3ConfigFields, "tbLeft30");
inline constexpr int StickRight = fieldIndex(kSwitch3ConfigFields, "tbRight30");
// TimeAxe, OnOff and OneLoop index kSwitch3ProgramFields, not the configuration array, so they
// apply only to a program's fields.
inline constexpr int TimeAxe = fieldIndex(kSwitch3ProgramFields, "udCasovaOsa30");
inline constexpr int OnOff = fieldIndex(kSwitch3ProgramFields, "cbZapVyp30");
inline constexpr int OneLoop = fieldIndex(kSwitch3ProgramFields, "cbOneLoop30");
// The asserts require the looked-up indexes to be non-negative, so a renamed entry fails the
// build.
static_assert(Program >= 0 && StickRight >= 0 && OneLoop >= 0);
} // namespace sw3

// Defined in switch3_tables.cpp over a static array.
std::span<const Effect> switch3Effects();

inline constexpr ProgramFileFormat kSwitch3ProgramFile{"v3.0", ".r30", 80, false};

} // namespace tx

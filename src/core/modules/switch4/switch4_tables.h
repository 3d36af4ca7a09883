/*
 * Describes generation 4 of the switch as compile-time data. It holds the hardware and settings
 * file names, the combo item texts, and the field tables of the configuration and program blocks.
 * It also holds the sw4 indexes through which rules code reads fields by position in those tables.
 * Each Field row ties a control name and a settings key to a block address. BlockTable and
 * ProgramTable bind a row list to the type code, the start address and the length of a block. The
 * effect list and the program file format close the description.
 */
#pragma once

#include "core/modules/switch_common/common_items.h"
#include "core/modules/switch_common/effects.h"
#include "core/modules/switch_common/field_table.h"
#include "core/modules/switch_common/program_file.h"
#include "core/modules/switch_common/program_values.h"

#include <string_view>

namespace tx {

// Switch generation 4 (hardware "4.0", "4.1"): configuration block at 1..29 (TSwitch4Config),
// program block at 48..72 (TSwitch4Program), settings file "orvak_v40.ini".
inline constexpr std::uint8_t kSwitch4TypeCode = 4;
// Hardware names are matched exactly; switch4VoltageMaximum and switch4VoltageForWrite treat "4.0"
// apart from any other name.
inline constexpr std::string_view kSwitch4Hardware[] = {"4.0", "4.1"};
// The configuration rows below are listed in this file's order.
inline constexpr std::string_view kSwitch4SettingsFile = "orvak_v40.ini";

// Combo texts are listed by index. The rules code tests Program == 1, so the automatic-lights
// entry must stay second.
inline constexpr std::string_view kProg40Items[] = {"Prog. č.0 - PC", "Prog. č.1 - Auto světla",
                                                    "Prog. č.2 - Měření"};
inline constexpr std::string_view kIndicationLed40Items[] = {"Rx LED - vypnuta", "Rx LED - zapnuta"};
// switch4ConfigView treats index 1 as the guard being on, which enables the voltage and
// alarm-delay controls.
inline constexpr std::string_view kVoltageGuard40Items[] = {"Nehlídat palub.napětí",
                                                            "Hlídat palub.napětí --->"};
// These four modes have indexes 0..3. switch4ConfigView enables the turn-signal delay for every
// index but 1, and the warning blinkers for indexes 0 and 1 only.
inline constexpr std::string_view kWinkersOnOff40Items[] = {
    "\"Corner\" + směrovky", "Pouze \"Corner\"", "Světla/Var.směr.-Manuál.", "On/Off/Var.směr.- Manuál."};
inline constexpr std::string_view kWarningWinkers40Items[] = {"Var.směrovky - vyp.", "Var.směrovky - 10 s",
                                                              "Var.směrovky - 20 s", "Var.směrovky - 30 s",
                                                              "Var.směrovky - 1 min"};

// The configuration fields in the order of the settings file (which is also the order in which a
// write stores them); the eight filler bytes at 14..21 close the table.
inline constexpr Field kSwitch4ConfigFields[] = {
    comboField("cbProg40", "Program", kProg40Items, 0, 0, 0, 1, true),
    comboField("cbInicializace40", "Initialization", kInitializationItems, 1, 0, 1, 2, true),
    comboField("cbInicBlik40", "InitFlash", kInitFlashItems, 1, 1, 1, 3, true),
    comboField("cbFailSafe40", "FailSafe", kFailSafeItems, 1, 1, 1, 4, true),
    comboField("cbNastavVysilacem40", "ConfTrans", kConfTransItems, 1, 1, 1, 5),
    comboField("cbIndikacniLED40", "IndicationLED", kIndicationLed40Items, 1, 1, 1, 6),
    comboField("cbVoltageGuard40", "VoltageGuard", kVoltageGuard40Items, 0, 0, 0, 7),
    positionField("udRcs40", "Voltage", 30, 75, 1, 45, 45, 45, 8, Wire::Raw),
    positionField("udAlarmDelay40", "AlarmDelay", 0, 20000, 100, 0, 0, 0, 13, Wire::Scaled, 100),
    comboField("cbSmerovky_OnOff40", "WinkersOnOff", kWinkersOnOff40Items, 0, 0, 0, 9),
    comboField("cbCornerSpeed40", "CornerSpeed", kCornerSpeedItems, 1, 1, 1, 10),
    comboField("cbProdlevaSmerovkyTime40", "DelayWinkers", kDelayWinkersItems, 0, 0, 0, 12),
    comboField("cbVarovneSmerovkyTime40", "WarningWinkers", kWarningWinkers40Items, 0, 1, 1, 11),
    comboField("cbCalKnipl40", "CalStick", kCalStickItems, 0, 0, 0, 25),
    comboField("cbNeutral40", "Neutral", kNeutralItems, 2, 2, 1, 24, true),
    positionField("tbLeft40_1", "StickLeft1", kLowerThresholdMin, kLowerThresholdMax, 1, kLowerThresholdStart,
                  1136, 1136, 28, Wire::ThresholdLow),
    positionField("tbRight40_1", "StickRight1", kUpperThresholdMin, kUpperThresholdMax, 1,
                  kUpperThresholdStart, 1872, 1872, 29, Wire::ThresholdHigh),
    positionField("tbLeft40_0", "StickLeft2", kLowerThresholdMin, kLowerThresholdMax, 1, kLowerThresholdStart,
                  std::nullopt, 1136, 26, Wire::ThresholdLow),
    positionField("tbRight40_0", "StickRight2", kUpperThresholdMin, kUpperThresholdMax, 1,
                  kUpperThresholdStart, std::nullopt, 1872, 27, Wire::ThresholdHigh),
    comboField("cbReverse40_1", "Reverse1", kReverseItems, 0, 0, 0, 23, true),
    comboField("cbReverse40_0", "Reverse2", kReverseItems, 0, 0, 0, 22, true),
    constantField(14, 0x1A),
    constantField(15, 0x1A),
    constantField(16, 0x1A),
    constantField(17, 0x1A),
    constantField(18, 0x1A),
    constantField(19, 0x1A),
    constantField(20, 0x1A),
    constantField(21, 0x1A),
};
// Start 1 and length 29 give the addresses 1..29. The configuration rows name each of those
// addresses exactly once: the Voltage field sits at 8, the alarm delay at 13 and the eight fillers
// at 14..21.
inline constexpr BlockTable kSwitch4Config{kSwitch4TypeCode, 1, 29, "Configuration", kSwitch4ConfigFields};

inline constexpr std::string_view kOnOff40Items[] = {"Spustit program po zapnutí napájení",
                                                     "Aktivovat jen v krajní poloze kniplu",
                                                     "Pohybem kniplu -> Zap / Vyp",
                                                     "2 polohový spínač -> Zap / Vyp",
                                                     "3 polohový spínač -> OFF, S1, S2",
                                                     "Sekce ovládány nezávisle",
                                                     "Sekce nezávisle -> Zap / Vyp",
                                                     "Postupně sepni -> [1..8]",
                                                     "Kódově sepni -> [1..8]",
                                                     "Sepni krátce / dlouze",
                                                     "Sepni ve smyčce -> [0..8..0]"};
// These six brightness modes have indexes 0..5; switch4ProgramView reads the chosen one through
// the Pwm field and passes it to brightnessView.
inline constexpr std::string_view kPwm40Items[] = {
    "Neregulovat jas výstupu č.1 a č.2",        "Protiběžná regulace jasu výstupu č.1 a č.2",
    "Souběžná regulace jasu výstupu č.1 a č.2", "Souběžně reg. jas výst. č.1 a č.2 vysílačem",
    "Protiběžně regulovat jas výst. vysílačem", "Obousměrně reg. jas výst. č.1 a č.2 vysílačem"};

// The five program rows sit at 68..72, the last five addresses of the program block.
inline constexpr Field kSwitch4ProgramFields[] = {
    positionField("udCasovaOsa40", "TimeAxe", 5, 500, 5, 100, std::nullopt, 100, 68, Wire::Scaled, 5),
    comboField("cbZapVyp40", "OnOff", kOnOff40Items, 0, std::nullopt, 2, 69, true),
    comboField("cbPWM", "PWM", kPwm40Items, 0, std::nullopt, 0, 70, true),
    positionField("udPwmMin", "PWM_Min", 0, 90, 10, 0, std::nullopt, 0, 71, Wire::Scaled, 10),
    positionField("udPwmMax", "PWM_Max", 10, 100, 10, 100, std::nullopt, 100, 72, Wire::Scaled, 10),
};
// Start 48 and length 25 give 48..72, since 48 + 25 − 1 = 72.
inline constexpr ProgramTable kSwitch4Program{
    {kSwitch4TypeCode, 48, 25, "Presets", kSwitch4ProgramFields}, 8, 7, true};

namespace sw4 {
// Field indexes of the two tables.
inline constexpr int Program = fieldIndex(kSwitch4ConfigFields, "cbProg40");
// Each lookup goes by control name, so reordering rows keeps these indexes right. Renaming a
// control needs the string here changed as well.
inline constexpr int VoltageGuard = fieldIndex(kSwitch4ConfigFields, "cbVoltageGuard40");
inline constexpr int Voltage = fieldIndex(kSwitch4ConfigFields, "udRcs40");
inline constexpr int AlarmDelay = fieldIndex(kSwitch4ConfigFields, "udAlarmDelay40");
inline constexpr int WinkersOnOff = fieldIndex(kSwitch4ConfigFields, "cbSmerovky_OnOff40");
inline constexpr int CalStick = fieldIndex(kSwitch4ConfigFields, "cbCalKnipl40");
inline constexpr int Neutral = fieldIndex(kSwitch4ConfigFields, "cbNeutral40");
inline constexpr int StickLeft1 = fieldIndex(kSwitch4ConfigFields, "tbLeft40_1");
inline constexpr int StickRight1 = fieldIndex(kSwitch4ConfigFields, "tbRight40_1");
inline constexpr int StickLeft2 = fieldIndex(kSwitch4ConfigFields, "tbLeft40_0");
inline constexpr int StickRight2 = fieldIndex(kSwitch4ConfigFields, "tbRight40_0");
// TimeAxe through PwmMax index kSwitch4ProgramFields rather than the configuration table, so they
// only apply to ProgramValues::fields.
inline constexpr int TimeAxe = fieldIndex(kSwitch4ProgramFields, "udCasovaOsa40");
inline constexpr int OnOff = fieldIndex(kSwitch4ProgramFields, "cbZapVyp40");
inline constexpr int Pwm = fieldIndex(kSwitch4ProgramFields, "cbPWM");
// PwmMin and PwmMax feed both keepPwmLimitsApart and the two up-down bounds in Switch4ProgramView.
inline constexpr int PwmMin = fieldIndex(kSwitch4ProgramFields, "udPwmMin");
inline constexpr int PwmMax = fieldIndex(kSwitch4ProgramFields, "udPwmMax");
// The build fails if any of these four indexes comes out negative.
static_assert(Program >= 0 && Voltage >= 0 && StickRight2 >= 0 && PwmMax >= 0);
} // namespace sw4

// The built-in effects of the program page, in list order.
std::span<const Effect> switch4Effects();

// Generation 5 uses 40 where this format has 160; the version text and the extension mark
// generation-4 program files.
inline constexpr ProgramFileFormat kSwitch4ProgramFile{"v4.0", ".r40", 160, true};

} // namespace tx

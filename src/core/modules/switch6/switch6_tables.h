#pragma once

#include "core/modules/switch_common/common_items.h"
#include "core/modules/switch_common/field_table.h"

#include <cstdint>
#include <string_view>

namespace tx {

// Switch generation 6 (hardware "6.0"): configuration block at 1..20 (TSwitch6Config), BASIC input
// block at 32..95 (TSwitch6BasicPresets), EXPERT input block at 96..239 (TSwitch6ExpertPresets),
// settings file "orvak_v60.ini". Frames are raw binary.
inline constexpr std::uint8_t kSwitch6TypeCode = 6;
inline constexpr std::string_view kSwitch6SettingsFile = "orvak_v60.ini";

inline constexpr std::string_view kProtocol60Items[] = {"iBus protokol (FlySky)",
                                                        "sBus protokol (FrSky, Futaba, apd.)"};
inline constexpr std::string_view kTypeOfConfig60Items[] = {"BASIC", "EXPERT"};
inline constexpr std::string_view kInitialization60Items[] = {
    kInitializationItems[1], kInitializationItems[2], kInitializationItems[3], kInitializationItems[4]};
inline constexpr std::string_view kIndicationLed60Items[] = {"Rx LED - vypnuta", "Rx LED - zapnuta"};
inline constexpr std::string_view kVoltageGuard60Items[] = {"Nehlídat palub.napětí",
                                                            "Hlídat palub.napětí --->"};
// The list order is not the frequency order.
inline constexpr std::string_view kPwmOut60Items[] = {
    "PWM OUT - 32kHz/LED", "PWM OUT - 8kHz",  "PWM OUT - 1KHz", "PWM OUT - 250Hz",
    "PWM OUT - 4kHz",      "PWM OUT - 500Hz", "PWM OUT - 125Hz"};
inline constexpr std::string_view kChannel60Items[] = {
    "Kanál 1", "Kanál 2",  "Kanál 3",  "Kanál 4",  "Kanál 5",  "Kanál 6",  "Kanál 7",  "Kanál 8",
    "Kanál 9", "Kanál 10", "Kanál 11", "Kanál 12", "Kanál 13", "Kanál 14", "Kanál 15", "Kanál 16"};
inline constexpr std::string_view kSign60Items[] = {">", "<"};
inline constexpr std::string_view kNoYes60Items[] = {"Ne", "Ano"};
inline constexpr std::string_view kInterval60Items[] = {"0 ms",   "100 ms", "200 ms", "300 ms",
                                                        "400 ms", "500 ms", "600 ms", "700 ms",
                                                        "800 ms", "900 ms", "1000 ms"};
inline constexpr std::string_view kOutput60Items[] = {"Výstup 1", "Výstup 2", "Výstup 3", "Výstup 4",
                                                      "Výstup 5", "Výstup 6", "Výstup 7", "Výstup 8"};
// The PWM / state list of an EXPERT row: levels for outputs 1 and 2, states for outputs 3 to 8.
inline constexpr std::string_view kLevel60Items[] = {"0 %",  "10 %", "20 %", "30 %", "40 %", "50 %",
                                                     "60 %", "70 %", "80 %", "90 %", "100 %"};
inline constexpr std::string_view kState60Items[] = {"OFF", "ON", "ON/OFF"};
inline constexpr std::string_view kPresetMode60Items[] = {"Výchozí nastavení", "Všechny Kanály > 1750",
                                                          "Všechny Kanály < 1250", "Jedním kanálem postupně"};

// Filler bytes: 0x1B in the configuration and EXPERT blocks, 0x1A in the BASIC block. An EXPERT row
// whose channel byte is the filler is not in use.
inline constexpr std::uint8_t kSwitch6Filler = 0x1B;
inline constexpr std::uint8_t kSwitch6BasicFiller = 0x1A;

// The configuration fields in the order of the settings file; the six filler bytes close the table.
inline constexpr Field kSwitch6ConfigFields[] = {
    comboField("cbSelectProtocol60", "Protocol", kProtocol60Items, 0, 0, 0, 1, true),
    comboField("cbSelectTypeOfConfig60", "SelectTypeOfConfig", kTypeOfConfig60Items, 0, std::nullopt, 0, 2),
    comboField("cbInicializace60", "Initialization", kInitialization60Items, 0, 0, 1, 3, true),
    comboField("cbInicBlik60", "InitFlash", kInitFlashItems, 1, 1, 1, 4, true),
    comboField("cbIndikacniLED60", "IndicationLED", kIndicationLed60Items, 1, 1, 1, 5, true),
    comboField("cbVoltageGuard60", "VoltageGuard", kVoltageGuard60Items, 0, 0, 0, 6, true),
    positionField("udRcs60", "Voltage", 30, 75, 1, 45, 45, 45, 7, Wire::Raw),
    positionField("udAlarmDelay60", "AlarmDelay", 0, 20000, 100, 0, 0, 0, 8, Wire::Scaled, 100),
    comboField("cbPWMout60", "PWMout", kPwmOut60Items, 0, std::nullopt, 1, 9),
    flagField("chbGlobal_on_60", "GlobalOn", 0, std::nullopt, 0, 16),
    comboField("cbGlobal_on_channel_60", "GlobalChannel", kChannel60Items, 0, std::nullopt, 0, 17, false,
               Wire::OneBased),
    comboField("cbGlobal_SignType_60", "GlobalSignType", kSign60Items, 0, std::nullopt, 0, 18),
    positionField("udGlobal_SwitchLimit_60", "GlobalSwitchLimit", 1000, 2000, 10, 1750, std::nullopt, 1750,
                  19, Wire::Scaled, 10),
    positionField("udGlobalHystereze_60", "GlobalHystereze", 10, 100, 1, 50, std::nullopt, 50, 20, Wire::Raw),
    constantField(10, kSwitch6Filler),
    constantField(11, kSwitch6Filler),
    constantField(12, kSwitch6Filler),
    constantField(13, kSwitch6Filler),
    constantField(14, kSwitch6Filler),
    constantField(15, kSwitch6Filler),
};
inline constexpr BlockTable kSwitch6Config{kSwitch6TypeCode, 1, 20, "Configuration", kSwitch6ConfigFields};

namespace sw6 {
inline constexpr int Protocol = fieldIndex(kSwitch6ConfigFields, "cbSelectProtocol60");
inline constexpr int TypeOfConfig = fieldIndex(kSwitch6ConfigFields, "cbSelectTypeOfConfig60");
inline constexpr int VoltageGuard = fieldIndex(kSwitch6ConfigFields, "cbVoltageGuard60");
inline constexpr int Voltage = fieldIndex(kSwitch6ConfigFields, "udRcs60");
inline constexpr int AlarmDelay = fieldIndex(kSwitch6ConfigFields, "udAlarmDelay60");
inline constexpr int GlobalOn = fieldIndex(kSwitch6ConfigFields, "chbGlobal_on_60");
inline constexpr int GlobalChannel = fieldIndex(kSwitch6ConfigFields, "cbGlobal_on_channel_60");
inline constexpr int GlobalSwitchLimit = fieldIndex(kSwitch6ConfigFields, "udGlobal_SwitchLimit_60");
inline constexpr int GlobalHystereze = fieldIndex(kSwitch6ConfigFields, "udGlobalHystereze_60");
static_assert(Protocol >= 0 && TypeOfConfig >= 0 && GlobalHystereze >= 0 && GlobalChannel >= 0);
} // namespace sw6

// BASIC: eight outputs; per output, in the order of the settings file, the channel, sign, limit and
// (outputs 1 and 2) PWM or (outputs 3..8) flash-interval field, then the filler bytes of all
// outputs. Controls cbChannelSelect_K_60, cbSignType_K_60, udSwitchLimit_K_60, cbPwmChannel_K_60,
// cbFlashInterval_K_60; keys Channel K, SignType K, SwitchLimit K, PwmChannel K, FlashInterval K.
inline constexpr int kBasicOutputs = 8;
inline constexpr int kBasicPwmOutputs = 2; // outputs 1 and 2 dim by PWM; the others flash
const BlockTable& switch6BasicTable();
enum class BasicColumn { Channel, Sign, Limit, PwmOrFlash };
// Field index of an output's column (output 1..8).
int basicField(int output, BasicColumn column);

// EXPERT: 24 rows; per row, in the order of the settings file, the enable box (rows 2..24 only),
// output, channel, from, to, PWM / state and interval. Controls chbEnabled_Ne_60,
// cbInputSelect_Ne_60, cbChannelSelect_Ne_60, udSwitchLimitFrom_Ne_60, udSwitchLimitTo_Ne_60,
// cbPwm_Ne_60, cbInterval_Ne_60; keys Enabled N, InputExpert N, ChannelExpert N, SwitchLimitFrom N,
// SwitchLimitTo N, PwmState N, Interval N. The PWM / state field carries the level list as its items
// (the longer of the two lists); which list a row holds follows from its output (see switch6_rules).
inline constexpr int kExpertRows = 24;
inline constexpr int kExpertRowBytes = 6;
const BlockTable& switch6ExpertTable();
enum class ExpertColumn { Enabled, Output, Channel, From, To, Pwm, Interval };
// Field index of a row's column (row 1..24); −1 for the enable box of row 1, which has none.
int expertField(int row, ExpertColumn column);

} // namespace tx

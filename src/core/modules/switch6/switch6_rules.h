#pragma once

#include "core/modules/switch_common/preview.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class BlockValues;

// What the configuration values of generation 6 decide on the page.
struct Switch6ConfigView {
    bool voltageEnabled;         // udRcs60, eVoltage60, udAlarmDelay60, eAlarmDelay60
    std::string voltageText;     // eVoltage60: "Flash ALARM pod 4.5 V"
    std::string alarmDelayText;  // eAlarmDelay60: "se zpožděním 0 ms"
    bool sbusWarningVisible;     // the two red lines under the protocol
    bool basicTabVisible;        // "Konfigurace vstupu - BASIC"; the EXPERT tab is the opposite
    bool globalEnabled;          // cbGlobal_on_channel_60, cbGlobal_SignType_60, the limit field
    std::string globalLimitText; // eGlobal_SwitchLimit_60
    std::string hysteresisText;  // eGlobalHystereze_60
};
Switch6ConfigView switch6ConfigView(const BlockValues& config);

inline constexpr std::string_view kSbusWarningLine1 =
    "U protokolu SBUS (FrSky) není doporučeno používat na vysílači EPA";
inline constexpr std::string_view kSbusWarningLine2 =
    "na více než 120%. Protokol nemusí hodnoty správně přenášet.";
inline constexpr std::string_view kIbusChannelWarning = "Pro iBUS protokol nelze tento kanál vybrat !!!";

// The channel rule: the user picked channel item `channelIndex` in some channel combo; true when
// that choice is one iBus cannot carry (channels 15 and 16), so the page warns and reopens the list.
bool ibusChannelRefused(int protocol, int channelIndex);

// A pulse-width field: the position followed by " us".
std::string microsecondsText(int us);

// BASIC: the response display and the fields the PWM rule greys.
struct Switch6Led {
    bool on;
    int blinkMs; // 0: steady
    Rgb colour;
    bool operator==(const Switch6Led&) const = default;
};
inline constexpr Rgb kLedPwmColour{96, 96, 255};
inline constexpr Rgb kLedSilver{192, 192, 192};
inline constexpr Rgb kLedFlashColour{0xE0, 0x20, 0x20};
struct Switch6BasicView {
    std::array<bool, 8> limitEnabled;      // sign combo, limit field and up-down of each output
    std::array<std::string, 8> limitTexts; // eSwitchLimit_K_60
    std::array<Switch6Led, 8> leds;        // outputs 1..8
};
Switch6BasicView switch6BasicView(const BlockValues& basic);

// The preset modes of cbVolbaRezimu60 (items kPresetMode60Items): set all eight rows at once.
void applyBasicPresetMode(BlockValues& basic, int mode);

// EXPERT. A row's PWM / state combo holds the level list while the row's output is 1 or 2 (or
// none is chosen) and the state list for outputs 3..8.
bool expertRowHoldsLevels(const BlockValues& expert, int row);
std::span<const std::string_view> expertPwmItems(const BlockValues& expert, int row);
// The output rule: sets the row's output; when that changes the list the PWM / state combo
// needs, the new list is installed with "100 %" or "ON" selected, otherwise the selection stays.
void setExpertOutput(BlockValues& expert, int row, int output);
// Sets the row's PWM / state index as its combo takes it: outside the row's list, no selection.
void setExpertPwm(BlockValues& expert, int row, int index);
// After values were set as a whole (settings, a file): every PWM / state index outside its row's
// list becomes "no selection", as the combo would show it.
void fitExpertPwmLists(BlockValues& expert);

struct ExpertRowView {
    bool fieldsEnabled;   // output, channel, from, to with their up-downs, PWM / state
    bool intervalEnabled; // interval combo
    std::string fromText, toText;
};
ExpertRowView expertRowView(const BlockValues& expert, int row);

// The PWM / state byte of a row: level index × 255 div 10 for the level list, else the index.
std::uint8_t encodeExpertPwm(bool levels, int index);
int decodeExpertPwm(bool levels, std::uint8_t byte);

// The 144 bytes of the EXPERT block: row 1 always, rows 2..24 only while in use (else filler).
std::vector<std::uint8_t> packSwitch6Expert(const BlockValues& expert);
// Takes the rows from a read image (address k at image[k − 1]): a row whose channel byte is the
// filler is marked not in use and keeps its values. Returns false and changes nothing when the
// image does not reach the end of the block.
bool unpackSwitch6Expert(const std::vector<std::uint8_t>& image, BlockValues& expert);

} // namespace tx

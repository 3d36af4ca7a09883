#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tx {

class MemoryImage;

// The input being calibrated (cbSelectValue10 item).
enum class CalibratedInput { Voltage = 0, Current = 1 };

inline constexpr std::string_view kSelectValue10Items[] = {"Napětí", "Proud"};
inline constexpr std::string_view kNasobek10Items[] = {"Vypnuto", "10", "100", "1000", "10000"};

// The four text fields of a calibration: physical values at the two points and the raw counts.
struct CalibrationFields {
    std::string minValue = "0";    // eMinValue_10
    std::string maxValue = "1000"; // eMaxValue_10
    std::string adcMin;            // eADCmin_10
    std::string adcMax;            // eADCmax_10
    bool operator==(const CalibrationFields&) const = default;
};

// The physical range a new input choice starts from: voltage 0..1000, current −500..500.
void selectCalibratedInput(CalibratedInput input, CalibrationFields& fields);

// "ADC Min ->": the live current count for the current, "0" for the voltage (which starts at 0).
// "ADC max ->": the live count of the chosen input.
void takeAdcMin(CalibratedInput input, std::string_view liveCurrentCount, CalibrationFields& fields);
void takeAdcMax(CalibratedInput input, std::string_view liveVoltageCount, std::string_view liveCurrentCount,
                CalibrationFields& fields);

// The texts of the K and Q labels: K = (Max − Min) / (ADC Max − ADC Min), Q = Max − K · ADC Max,
// each times the multiplier (item 0..4 of kNasobek10Items: 1, 10, …, 10000) with three decimals;
// "---" for both when the counts are equal. Nothing (the labels stay as they are) while an ADC
// field is empty or a field is not a number; a decimal comma is read like a point.
struct KqTexts {
    std::string k, q;
};
std::optional<KqTexts> calibrationKq(const CalibrationFields& fields, int multiplierItem = 0);

// "Vložit do tabulky": the calibration of `input` into the memory image at 0x20..0x2B, each value
// a 16-bit word, low byte first: voltage ADC Max at 0x20, Max Value at 0x22; current ADC Min at
// 0x24, ADC Max at 0x26, and Max Value at 0x28 and again at 0x2A (the current range is symmetric,
// its minimum the negative of its maximum). Every value must be a whole number 0..65535; otherwise
// the image is unchanged and the message to show is returned.
std::optional<std::string> putCalibration(CalibratedInput input, const CalibrationFields& fields,
                                          MemoryImage& image);

// "Vytáhnout z tabulky": the reverse. Voltage: ADC Min "0", ADC Max and Max Value from their
// words; current: ADC Min, ADC Max, Min Value as "-" and the word at 0x28, Max Value from 0x2A.
// Every cell involved must hold two hexadecimal digits; otherwise the fields are unchanged and the
// message to show is returned.
std::optional<std::string> takeCalibration(CalibratedInput input, const MemoryImage& image,
                                           CalibrationFields& fields);

inline constexpr std::string_view kCalibrationRangeMessage =
    "Hodnoty pro tabulku musí být celá čísla od 0 do 65535 !!!";
inline constexpr std::string_view kCalibrationCellsMessage =
    "Tabulka neobsahuje platné hodnoty kalibrace, nejprve ji vyčtěte z modulu nebo načtěte ze souboru !!!";

} // namespace tx

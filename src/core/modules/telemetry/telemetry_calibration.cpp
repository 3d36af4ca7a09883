/*
 * Converts between the telemetry calibration text fields, the live ADC counts and the calibration
 * words of a memory image. The take functions fill the ADC fields from live counts, and
 * calibrationKq derives slope and offset texts from the four fields. putCalibration and
 * takeCalibration move values into and out of the image as 16-bit words, low byte first, at fixed
 * addresses. Both image functions work all or nothing: they check every value before changing the
 * image or the fields.
 */
#include "core/modules/telemetry/telemetry_calibration.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "core/service/memory_image.h"

namespace tx {

namespace {

// Addresses of the low bytes; each word also occupies the next address.
constexpr int kVoltageAdcMax = 0x20, kVoltageMaxValue = 0x22;
constexpr int kCurrentAdcMin = 0x24, kCurrentAdcMax = 0x26, kCurrentMinValue = 0x28, kCurrentMaxValue = 0x2A;

// Parses a decimal that may use a comma as its point and may have surrounding spaces. The whole
// trimmed text must be consumed, so " 12,5 " gives 12.5, while "12a" and "" give nothing.
std::optional<double> number(std::string text) {
    for (char& c : text)
        if (c == ',') c = '.';
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin != end && *begin == ' ') ++begin;
    while (end != begin && end[-1] == ' ') --end;
    // from_chars does not accept a plus sign, so it is skipped by hand.
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

// Accepts only unsigned decimal text up to 65535 after trimming spaces; "-1", "65536" and "1.0"
// all fail.
std::optional<std::uint16_t> word(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    unsigned value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::optional<unsigned> wordAt(const MemoryImage& image, int address) {
    const std::optional<std::uint8_t> low = image.byte(address), high = image.byte(address + 1);
    if (!low || !high) return std::nullopt;
    // Low byte first: 0x34 at the address and 0x12 after it give 0x1234 = 4660.
    return *low | *high << 8;
}

} // namespace

void selectCalibratedInput(CalibratedInput input, CalibrationFields& f) {
    const bool voltage = input == CalibratedInput::Voltage;
    // Only the physical range changes; the ADC fields keep their previous text.
    f.minValue = voltage ? "0" : "-500";
    f.maxValue = voltage ? "1000" : "500";
}

void takeAdcMin(CalibratedInput input, std::string_view liveCurrentCount, CalibrationFields& f) {
    // The voltage range always starts at count 0, so only the current takes a live minimum.
    f.adcMin = input == CalibratedInput::Current ? std::string(liveCurrentCount) : "0";
}

void takeAdcMax(CalibratedInput input, std::string_view liveVoltageCount, std::string_view liveCurrentCount,
                CalibrationFields& f) {
    f.adcMax = std::string(input == CalibratedInput::Current ? liveCurrentCount : liveVoltageCount);
}

std::optional<KqTexts> calibrationKq(const CalibrationFields& f, int multiplierItem) {
    // Empty ADC fields mean a point has not been taken yet, so no label text is produced.
    if (f.adcMin.empty() || f.adcMax.empty()) return std::nullopt;
    const std::optional<double> minValue = number(f.minValue), maxValue = number(f.maxValue);
    const std::optional<double> adcMin = number(f.adcMin), adcMax = number(f.adcMax);
    if (!minValue || !maxValue || !adcMin || !adcMax) return std::nullopt;
    // Equal counts would divide by zero, so both labels show --- instead.
    if (*adcMax == *adcMin) return KqTexts{"---", "---"};
    double scale = 1;
    // Multiplier item n scales by ten to the n, capped at four steps: item 4 gives 10000, and any
    // larger item gives the same.
    for (int i = 0; i < multiplierItem && i < 4; ++i) scale *= 10;
    const double k = (*maxValue - *minValue) / (*adcMax - *adcMin);
    // Min 0, Max 1000, ADC Min 0 and ADC Max 500 give K 2 and Q 0; with item 2 the labels read
    // "200.000" and "0.000".
    const double q = *maxValue - k * *adcMax;
    return KqTexts{fmt::format("{:.3f}", k * scale), fmt::format("{:.3f}", q * scale)};
}

std::optional<std::string> putCalibration(CalibratedInput input, const CalibrationFields& f,
                                          MemoryImage& image) {
    std::vector<std::pair<int, const std::string*>> words;
    if (input == CalibratedInput::Voltage)
        words = {{kVoltageAdcMax, &f.adcMax}, {kVoltageMaxValue, &f.maxValue}};
    else
        words = {{kCurrentAdcMin, &f.adcMin},
                 {kCurrentAdcMax, &f.adcMax},
                 {kCurrentMinValue, &f.maxValue},
                 {kCurrentMaxValue, &f.maxValue}};
    std::vector<std::uint16_t> values;
    // Every text is parsed before any byte is written, so one bad value leaves the image
    // unchanged.
    for (const auto& [address, text] : words) {
        const std::optional<std::uint16_t> v = word(*text);
        if (!v) return std::string(kCalibrationRangeMessage);
        values.push_back(*v);
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A value of 300 is stored as 0x2C, then 0x01.
        image.setByte(words[i].first, static_cast<std::uint8_t>(values[i] & 0xFF));
        image.setByte(words[i].first + 1, static_cast<std::uint8_t>(values[i] >> 8));
    }
    return std::nullopt;
}

std::optional<std::string> takeCalibration(CalibratedInput input, const MemoryImage& image,
                                           CalibrationFields& f) {
    // Works on a copy, so the fields change only when every word could be read.
    CalibrationFields taken = f;
    auto read = [&](int address, std::string& into, const char* prefix = "") {
        const std::optional<unsigned> v = wordAt(image, address);
        if (v) into = prefix + std::to_string(*v);
        return v.has_value();
    };
    bool ok = true;
    if (input == CalibratedInput::Voltage) {
        taken.adcMin = "0";
        // && stops at the first unreadable word, and the copy is then discarded.
        ok = read(kVoltageAdcMax, taken.adcMax) && read(kVoltageMaxValue, taken.maxValue);
    } else {
        // The minimum is rebuilt as a minus sign before the word at 0x28, so 500 reads back as
        // "-500"; && stops at the first unreadable word.
        ok = read(kCurrentAdcMin, taken.adcMin) && read(kCurrentAdcMax, taken.adcMax) &&
             read(kCurrentMinValue, taken.minValue, "-") && read(kCurrentMaxValue, taken.maxValue);
    }
    if (!ok) return std::string(kCalibrationCellsMessage);
    f = taken;
    return std::nullopt;
}

} // namespace tx

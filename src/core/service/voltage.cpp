/*
 * Turns a "READUCC" reply into hundredths of a volt, formats voltages and corrections for labels,
 * and keeps the correction state that is mirrored into the memory image. VoltageCorrection holds
 * the last measurement and the current correction. measurementArrived resets the correction and
 * setCorrection clamps it, and both go through applyChange, which refreshes the label and writes
 * the image cells only while the image is enabled. The sound module's highest voltage and its
 * overvoltage counter are read and cleared directly in the image cells.
 */
#include "core/service/voltage.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

namespace tx {

namespace {

// Caps the digit count so that toInt cannot overflow an int: six digits give at most 999999.
constexpr std::size_t kMaxDigits = 6;

bool allDigits(std::string_view text) {
    return !text.empty() && text.size() <= kMaxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Has no sign or range checks of its own and relies on allDigits having accepted the text; for
// example "742" becomes 742.
int toInt(std::string_view digits) {
    int v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

} // namespace

VoltageReading parseVoltageReply(VoltageReplyForm form, std::string_view reply) {
    // Removes the echoed command plus one separator byte; the min covers a reply that is exactly
    // "READUCC" with nothing after it.
    if (reply.starts_with("READUCC")) reply.remove_prefix(std::min<std::size_t>(8, reply.size()));
    if (reply.empty()) return {22, 0};
    if (reply.find("UNKNOWNORDER") != std::string_view::npos) return {29, 0};
    const std::size_t ok = reply.find("OK");
    if (ok == std::string_view::npos) return {22, 0};

    std::string_view value;
    switch (form) {
    case VoltageReplyForm::BeforeCr:
    case VoltageReplyForm::BeforeHash: {
        const std::size_t end = reply.find(form == VoltageReplyForm::BeforeCr ? '\r' : '#');
        if (end == std::string_view::npos) return {22, 0};
        value = reply.substr(0, end);
        break;
    }
    case VoltageReplyForm::Telemetry:
        if (ok == 0) return {22, 0};
        // The value ends one character before "OK": in "742xOK" the separator x is dropped and 742
        // is taken.
        value = reply.substr(0, ok - 1);
        break;
    case VoltageReplyForm::None:
        return {22, 0};
    }
    // A value that is empty, longer than six characters, or contains a sign or decimal point
    // yields 22.
    if (!allDigits(value)) return {22, 0};
    return {0, toInt(value)};
}

std::string formatVoltage(VoltageReplyForm form, int hundredths) {
    const int magnitude = std::abs(hundredths);
    // The sign is printed apart from the magnitude so that values from -1 to -99 keep their minus:
    // -3 gives "-0.03", which magnitude / 100 alone would print as "0.03".
    std::string text = fmt::format("{}{}.{:02}", hundredths < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    if (form == VoltageReplyForm::Telemetry) text += "V";
    return text;
}

std::string correctionText(int correction) {
    return "Korekce: " + formatVoltage(VoltageReplyForm::BeforeCr, correction) + " V";
}

// Masking keeps the low eight bits of the two's-complement value: -3 gives 0xFD and 50 gives 0x32.
std::uint8_t correctionLowByte(int correction) {
    return static_cast<std::uint8_t>(correction & 0xFF);
}
std::uint8_t correctionHighByte(int correction) {
    return correction < 0 ? 0xFF : 0x00;
}

void VoltageCorrection::measurementArrived(int hundredths, MemoryImage& image) {
    measured_ = hundredths;
    label_ = formatVoltage(page_.voltageForm, hundredths);
    // The correction is reset and the image rewritten only when a correction was pending. Green is
    // set after applyChange, which would otherwise leave the label red.
    if (correction_ != 0) {
        correction_ = 0;
        applyChange(image);
    }
    colour_ = VoltageColour::Green;
}

void VoltageCorrection::setCorrection(int correction, MemoryImage& image) {
    correction_ = std::clamp(correction, kMin, kMax);
    applyChange(image);
}

void VoltageCorrection::applyChange(MemoryImage& image) {
    // For example, a measurement of 742 with a correction of -3 shows "7.39" in red.
    if (measured_ != 0) {
        label_ = formatVoltage(page_.voltageForm, measured_ + correction_);
        colour_ = VoltageColour::Red;
    }
    // A correction address of 0 marks a page without a correction, so nothing is written even
    // while the image is enabled.
    if (image.enabled() && page_.correctionAddress > 0) {
        image.setByte(page_.correctionAddress, correctionLowByte(correction_));
        image.setByte(page_.correctionAddress + 1, correctionHighByte(correction_));
    }
}

std::string maxVoltageCaption(const MemoryImage& image) {
    const auto low = image.byte(kMaxVoltageAddress);
    const auto high = image.byte(kMaxVoltageAddress + 1);
    if (!low || !high) return "Max.napětí: --- [V]";
    // For example, a low cell of 230 and a high cell of 4 give 1254, which prints as "12.54".
    const int hundredths = *low + 256 * *high;
    return fmt::format("Max.napětí: {:5.2f} [V]", hundredths / 100.0);
}

void clearOvervoltageCounter(MemoryImage& image) {
    image.setByte(kOvervoltageCounterAddress, 0);
}

void clearMaxVoltage(MemoryImage& image) {
    image.setByte(kMaxVoltageAddress, 0);
    image.setByte(kMaxVoltageAddress + 1, 0);
}

} // namespace tx

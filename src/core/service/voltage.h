#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/service/memory_image.h"
#include "core/service/service_page.h"

namespace tx {

// The outcome of a "READUCC" reply: the voltage in hundredths of a volt, or the result code of an
// unusable reply (22 empty, without "OK" or without digits where the value belongs; 29 unknown
// command).
struct VoltageReading {
    int code = 0;
    int hundredths = 0;
};
VoltageReading parseVoltageReply(VoltageReplyForm form, std::string_view reply);

// A voltage in hundredths for the page's label: "7.42"; the telemetry page appends "V".
std::string formatVoltage(VoltageReplyForm form, int hundredths);
// "Korekce: -0.03 V".
std::string correctionText(int correction);
// The correction as a 16-bit two's-complement value: low byte, high byte (0xFF when negative).
std::uint8_t correctionLowByte(int correction);
std::uint8_t correctionHighByte(int correction);

enum class VoltageColour { Default, Green, Red };

// The voltage and correction of one page's service sub-page (`MeasuredUcc`N, `udKorekceUcc`N,
// `lblKorekceUcc`N). The correction reaches the module only through the memory image: while the
// image is enabled, every change writes the correction into its two cells.
class VoltageCorrection {
public:
    static constexpr int kMin = -50;
    static constexpr int kMax = 50;

    explicit VoltageCorrection(const ServicePage& page) : page_(page) {}

    int measured() const { return measured_; }
    int correction() const { return correction_; }
    const std::string& label() const { return label_; }
    VoltageColour colour() const { return colour_; }
    std::string text() const { return correctionText(correction_); }

    // A measurement arrived: the label shows it in green and the correction returns to 0.
    void measurementArrived(int hundredths, MemoryImage& image);
    // The user moved the correction (clamped to -50..50). With a measurement the label shows the
    // corrected voltage in red, marking a value not yet written.
    void setCorrection(int correction, MemoryImage& image);

private:
    void applyChange(MemoryImage& image);

    const ServicePage& page_;
    int measured_ = 0;
    int correction_ = 0;
    std::string label_ = "0.00";
    VoltageColour colour_ = VoltageColour::Default;
};

// The sound module's records in the memory image: the overvoltage counter at address 29 and the
// highest voltage seen at addresses 30 (low) and 31 (high), in hundredths of a volt.
inline constexpr int kOvervoltageCounterAddress = 29;
inline constexpr int kMaxVoltageAddress = 30;
// "Max.napětí: " + the highest voltage (width 5, two decimals) + " [V]"; "---" in place of the
// number while the cells do not both hold two digits.
std::string maxVoltageCaption(const MemoryImage& image);
void clearOvervoltageCounter(MemoryImage& image);
void clearMaxVoltage(MemoryImage& image);

} // namespace tx

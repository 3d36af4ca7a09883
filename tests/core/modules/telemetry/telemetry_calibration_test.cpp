/*
 * Tests telemetry calibration: computing slope k and offset q texts from two values and their ADC
 * counts, filling the fields when an input is chosen or a count is taken, and moving the fields
 * into and out of a memory image as little-endian words. The image round trip must return the
 * fields unchanged. A refused put or take must leave both the image and the fields as they were.
 */
#include "core/modules/telemetry/telemetry_calibration.h"
#include "core/service/memory_image.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

TEST(TelemetryCalibration, SlopeAndOffset) {
    struct Case {
        CalibrationFields f;
        int multiplier;
        std::optional<std::pair<std::string, std::string>> kq;
    };
    // k = (max - min) / (adcMax - adcMin) and q = min - k * adcMin. For example, 1000 / 800 =
    // 1.250 and -1.25 * 100 = -125.000, and a multiplier of 2 scales both by 100. Equal counts
    // give "---", and an empty or non-numeric field gives no result.
    const Case cases[] = {
        {{"0", "1000", "100", "900"}, 0, {{"1.250", "-125.000"}}},
        {{"0", "1000", "100", "900"}, 2, {{"125.000", "-12500.000"}}},
        {{"-500", "500", "12", "1012"}, 0, {{"1.000", "-512.000"}}},
        {{"0,5", "1000,5", "0", "1000"}, 0, {{"1.000", "0.500"}}}, // a decimal comma
        {{"0", "1000", "400", "400"}, 0, {{"---", "---"}}},
        {{"0", "1000", "", "900"}, 0, std::nullopt},
        {{"0", "x", "100", "900"}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f.maxValue + "/" + c.f.adcMin + "/" + c.f.adcMax);
        const std::optional<KqTexts> kq = calibrationKq(c.f, c.multiplier);
        ASSERT_EQ(kq.has_value(), c.kq.has_value());
        if (kq) {
            EXPECT_EQ(kq->k, c.kq->first);
            EXPECT_EQ(kq->q, c.kq->second);
        }
    }
}

TEST(TelemetryCalibration, TakingCountsAndChoosingTheInput) {
    CalibrationFields f;
    selectCalibratedInput(CalibratedInput::Current, f);
    // Choosing the current input sets its range to -500..500.
    EXPECT_EQ(f.minValue, "-500");
    EXPECT_EQ(f.maxValue, "500");
    takeAdcMin(CalibratedInput::Current, "530", f);
    // For current the maximum takes the second count, 531. For voltage, below, it takes the first,
    // 612, and the minimum count ends as 0.
    takeAdcMax(CalibratedInput::Current, "612", "531", f);
    EXPECT_EQ(f.adcMin, "530");
    EXPECT_EQ(f.adcMax, "531");
    selectCalibratedInput(CalibratedInput::Voltage, f);
    takeAdcMin(CalibratedInput::Voltage, "530", f);
    takeAdcMax(CalibratedInput::Voltage, "612", "531", f);
    EXPECT_EQ(f, (CalibrationFields{"0", "1000", "0", "612"}));
}

TEST(TelemetryCalibration, IntoTheGridAndBack) {
    MemoryImage image;
    CalibrationFields current{"-500", "500", "12", "1012"};
    ASSERT_FALSE(putCalibration(CalibratedInput::Current, current, image));
    // Current fills 0x24..0x2B with four words, low byte first: 12, 1012, then 500 twice.
    const std::pair<int, const char*> cells[] = {{0x24, "0C"}, {0x25, "00"}, {0x26, "F4"}, {0x27, "03"},
                                                 {0x28, "F4"}, {0x29, "01"}, {0x2A, "F4"}, {0x2B, "01"}};
    for (const auto& [address, text] : cells) EXPECT_EQ(image.text(address), text) << address;
    EXPECT_EQ(image.text(0x20), ""); // the voltage words are not touched

    CalibrationFields voltage{"0", "1500", "0", "930"};
    ASSERT_FALSE(putCalibration(CalibratedInput::Voltage, voltage, image));
    // Voltage writes two words at 0x20..0x23: 930 as A2 03 and 1500 as DC 05.
    EXPECT_EQ(image.text(0x20), "A2");
    EXPECT_EQ(image.text(0x21), "03");
    EXPECT_EQ(image.text(0x22), "DC");
    EXPECT_EQ(image.text(0x23), "05");

    CalibrationFields back;
    ASSERT_FALSE(takeCalibration(CalibratedInput::Current, image, back));
    // Reading the words back gives the fields exactly, including the current minimum of -500.
    EXPECT_EQ(back, current);
    CalibrationFields voltageBack;
    ASSERT_FALSE(takeCalibration(CalibratedInput::Voltage, image, voltageBack));
    EXPECT_EQ(voltageBack, voltage);

    // A value outside a word, or a cell without two digits, changes nothing and says why.
    const MemoryImage before = image;
    // Values that are negative, above 65535, fractional or empty are refused with the range
    // message.
    for (const char* bad : {"-5", "65536", "12.5", ""}) {
        CalibrationFields f = voltage;
        f.maxValue = bad;
        EXPECT_EQ(putCalibration(CalibratedInput::Voltage, f, image), std::string(kCalibrationRangeMessage));
    }
    EXPECT_EQ(image, before);
    // A one-digit cell makes the take fail with the cells message and leaves the fields untouched.
    image.setText(0x27, "3");
    CalibrationFields kept = voltage;
    EXPECT_EQ(takeCalibration(CalibratedInput::Current, image, kept), std::string(kCalibrationCellsMessage));
    EXPECT_EQ(kept, voltage);
}

} // namespace
} // namespace tx

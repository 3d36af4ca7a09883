/*
 * Tests the voltage helpers: parsing the three reply forms into a code and hundredths of a volt,
 * formatting those values, and VoltageCorrection's label, colour and the image cells it writes. It
 * also tests reading and clearing the voltage records kept in the image. The codes match the
 * service tests: 0 for success, 22 for a reply without the expected shape, 29 for UNKNOWNORDER.
 */
#include <gtest/gtest.h>

#include "core/service/voltage.h"

namespace tx {
namespace {

TEST(Voltage, ReplyParsers) {
    using F = VoltageReplyForm;
    struct Case {
        F form;
        std::string reply;
        int code;
        int value;
    } cases[] = {
        {F::BeforeCr, "742\rOK", 0, 742},
        {F::BeforeCr, "READUCC\r742\r\nOK\r\n", 0, 742}, // the echo is removed
        {F::BeforeCr, "", 22, 0},
        {F::BeforeCr, "READUCC\r", 22, 0},
        {F::BeforeCr, "UNKNOWNORDER", 29, 0},
        {F::BeforeCr, "742\r", 22, 0},   // no "OK"
        {F::BeforeCr, "7x2\rOK", 22, 0}, // no number where the value belongs
        {F::BeforeCr, "742OK", 22, 0},   // no CR
        {F::BeforeHash, "615#OK", 0, 615},
        {F::BeforeHash, "615\rOK", 22, 0},
        {F::Telemetry, "1234;OK", 0, 1234},
        {F::Telemetry, "0;OK", 0, 0},
        {F::Telemetry, "OK", 22, 0},
    };
    for (const Case& c : cases) {
        const VoltageReading r = parseVoltageReply(c.form, c.reply);
        EXPECT_EQ(r.code, c.code) << c.reply;
        // Every failed parse leaves the value at 0, so the hundredths field means nothing unless
        // the code is 0.
        EXPECT_EQ(r.hundredths, c.value) << c.reply;
    }
}

TEST(Voltage, Formats) {
    EXPECT_EQ(formatVoltage(VoltageReplyForm::BeforeCr, 742), "7.42");
    // The value is split at hundredths with two decimals, so 1005 gives "10.05"; only the
    // telemetry form adds a "V".
    EXPECT_EQ(formatVoltage(VoltageReplyForm::BeforeCr, 1005), "10.05");
    EXPECT_EQ(formatVoltage(VoltageReplyForm::Telemetry, 1234), "12.34V");
    EXPECT_EQ(formatVoltage(VoltageReplyForm::Telemetry, 0), "0.00V");
    const std::pair<int, const char*> texts[] = {{-3, "Korekce: -0.03 V"},
                                                 {15, "Korekce: 0.15 V"},
                                                 {-15, "Korekce: -0.15 V"},
                                                 {0, "Korekce: 0.00 V"},
                                                 {50, "Korekce: 0.50 V"}};
    // The minus sign is kept even when the whole part is 0, as in -3 giving "-0.03".
    for (auto [c, text] : texts) EXPECT_EQ(correctionText(c), text);
}

TEST(Voltage, CorrectionAfterMeasurement) {
    const ServicePage& page = *servicePage(40);
    MemoryImage image;
    image.setEnabled(true);
    VoltageCorrection v(page);
    v.measurementArrived(742, image);
    EXPECT_EQ(v.label(), "7.42");
    EXPECT_EQ(v.colour(), VoltageColour::Green);

    // -3 lowers the label from 7.42 to 7.39 and turns it red. It is stored as a 16-bit
    // two's-complement value, low byte first, 0xFFFD, in cells 44 and 45.
    v.setCorrection(-3, image);
    EXPECT_EQ(v.label(), "7.39");
    EXPECT_EQ(v.colour(), VoltageColour::Red);
    EXPECT_EQ(v.text(), "Korekce: -0.03 V");
    EXPECT_EQ(image.text(44), "FD");
    EXPECT_EQ(image.text(45), "FF");

    // A new measurement returns the correction to 0, in the cells too, and shows green.
    v.measurementArrived(750, image);
    EXPECT_EQ(v.correction(), 0);
    EXPECT_EQ(v.label(), "7.50");
    EXPECT_EQ(v.colour(), VoltageColour::Green);
    EXPECT_EQ(image.text(44), "00");
    EXPECT_EQ(image.text(45), "00");
}

TEST(Voltage, CorrectionBeforeMeasurementAndOnADisabledGrid) {
    MemoryImage image;
    image.setEnabled(true);
    VoltageCorrection v(*servicePage(60));
    // Before any measurement the label reads 0.00 in the default colour, but the correction is
    // still written, here to cells 28 and 29 of page 60.
    v.setCorrection(7, image);
    EXPECT_EQ(v.label(), "0.00");
    EXPECT_EQ(v.colour(), VoltageColour::Default);
    EXPECT_EQ(v.text(), "Korekce: 0.07 V");
    EXPECT_EQ(image.text(28), "07");
    EXPECT_EQ(image.text(29), "00");

    MemoryImage disabled;
    VoltageCorrection t(*servicePage(10));
    // The image is not enabled, so the later checks show that no cell is written, even though
    // label and correction change.
    t.measurementArrived(1234, disabled);
    t.setCorrection(-80, disabled); // clamped to the range
    // -80 is clamped to -50, so the label is 12.34 - 0.50 = 11.84 with the telemetry "V".
    EXPECT_EQ(t.correction(), -50);
    EXPECT_EQ(t.label(), "11.84V");
    EXPECT_EQ(disabled, MemoryImage{});
}

TEST(Voltage, SoundRecords) {
    MemoryImage image;
    // The maximum is cell 30 as the low byte and cell 31 as the high byte: 0x02E6 is 742, and
    // 0x05E6 is 1510.
    image.setText(30, "E6");
    image.setText(31, "02"); // 742
    EXPECT_EQ(maxVoltageCaption(image), "Max.napětí:  7.42 [V]");
    image.setText(31, "05"); // 1510
    // The volts are padded to five characters, so 7.42 gets an extra space and 15.10 does not.
    EXPECT_EQ(maxVoltageCaption(image), "Max.napětí: 15.10 [V]");
    // A cell with one digit makes the record unreadable, shown as "---".
    image.setText(31, "5");
    EXPECT_EQ(maxVoltageCaption(image), "Max.napětí: --- [V]");
    image.setText(29, "0C");
    // Clearing the overvoltage counter resets cell 29, and clearing the maximum resets cells 30
    // and 31, each to "00".
    clearOvervoltageCounter(image);
    clearMaxVoltage(image);
    EXPECT_EQ(image.text(29), "00");
    EXPECT_EQ(image.text(30), "00");
    EXPECT_EQ(image.text(31), "00");
}

} // namespace
} // namespace tx

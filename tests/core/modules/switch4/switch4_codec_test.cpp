/*
 * Checks how generation 4 configuration and program values map to device bytes and to settings
 * files. `BlockValues`, built from a block table, holds one value per field. It packs those values
 * into the block's byte image, unpacks and clamps a read image, applies defaults, lists missing
 * selections, and loads or stores an `IniFile`. `ProgramValues` adds the 160 cells to its fields.
 * The cases pin byte layouts by address, per-field encodings with their rounding, start values,
 * and round trips through bytes and INI text that leave other sections alone.
 */
#include "core/modules/switch4/switch4_rules.h"
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

// Byte of address `address` in a packed block that starts at `base`.
std::uint8_t at(const std::vector<std::uint8_t>& block, int base, int address) {
    // Addresses are absolute, so address 48 in a block based at 48 is index 0. `at` throws for an
    // address past the block.
    return block.at(static_cast<std::size_t>(address - base));
}

TEST(Switch4Config, StartValuesPackToTheBlockBytes) {
    BlockValues c(kSwitch4Config);
    const std::vector<std::uint8_t> expected = {
        0,    1,    1,    1,    1,    1,    0,    45,   0, 1, 0, 0, 0, // 1..13
        0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A,                // 14..21 filler
        0,    0,    2,    0,    4,    4,    4,    4};                  // 22..29
    EXPECT_EQ(c.pack(), expected);
}

TEST(Switch4Config, FieldEncodings) {
    struct Case {
        int field;
        int value;
        std::uint8_t byte;
        int readBack;
    };
    // Alarm delay is stored in hundreds: 20000 gives 200 (0xC8). Stick thresholds move 32 per byte
    // step from 1376 (left) or 1632 (right). For example, 896 = 1376 - 15*32 gives 15. Right 2 at
    // 1700 gives (1700-1632)/32 = 2.125, truncated to 2, which reads back as 1696. Left 1 at 1354
    // lies past the base and gives 0, which reads back as 1376.
    const Case cases[] = {
        {sw4::AlarmDelay, 20000, 0xC8, 20000}, {sw4::AlarmDelay, 100, 1, 100},
        {sw4::StickLeft1, 1376, 0, 1376},      {sw4::StickLeft1, 896, 15, 896},
        {sw4::StickLeft1, 1354, 0, 1376},      {sw4::StickRight1, 1632, 0, 1632},
        {sw4::StickRight1, 2112, 15, 2112},    {sw4::StickLeft2, 1248, 4, 1248},
        {sw4::StickRight2, 1700, 2, 1696},     {sw4::Voltage, 75, 75, 75},
    };
    for (const Case& c : cases) {
        const Field& f = kSwitch4ConfigFields[c.field];
        EXPECT_EQ(encodeField(f, c.value), c.byte) << f.control << " " << c.value;
        EXPECT_EQ(decodeField(f, c.byte), c.readBack) << f.control << " " << int(c.byte);
    }
}

TEST(Switch4Config, ReadImageDecodesAndClampsLikeTheControls) {
    std::vector<std::uint8_t> image(100, 0);
    image[0] = 2;    // address 1, program
    image[1] = 9;    // address 2, no such initialisation item
    image[7] = 20;   // address 8, voltage below the up-down's range
    image[12] = 7;   // address 13, alarm delay 700 ms
    image[27] = 255; // address 28, lower threshold far out of range
    image[28] = 3;   // address 29
    BlockValues c(kSwitch4Config);
    ASSERT_TRUE(c.unpack(image));
    EXPECT_EQ(c.get(sw4::Program), 2);
    // Item 9 does not exist, so the combo reads as -1, meaning no selection.
    EXPECT_EQ(c.get("cbInicializace40"), -1);
    // A raw 20 is below the voltage range and is raised to 30.
    EXPECT_EQ(c.get(sw4::Voltage), 30);
    EXPECT_EQ(c.get(sw4::AlarmDelay), 700);
    // A byte of 255 is clamped to the last threshold step, 15, which is 896. On the right side, 3
    // gives 1632 + 3*32 = 1728.
    EXPECT_EQ(c.get(sw4::StickLeft1), 896);
    EXPECT_EQ(c.get(sw4::StickRight1), 1728);

    BlockValues untouched(kSwitch4Config);
    // A 28-byte image is one short of addresses 1..29, so `unpack` fails and leaves the values at
    // their start state.
    EXPECT_FALSE(untouched.unpack(std::vector<std::uint8_t>(28, 1)));
    EXPECT_EQ(untouched, BlockValues(kSwitch4Config));
}

TEST(Switch4Config, PackUnpackRoundTrip) {
    BlockValues c(kSwitch4Config);
    c.set(sw4::Program, 1);
    c.set(sw4::VoltageGuard, 1);
    c.set(sw4::Voltage, 62);
    c.set(sw4::AlarmDelay, 1500);
    c.set(sw4::StickLeft1, 960);
    c.set(sw4::StickRight2, 2080);
    // A 29-byte image covers addresses 1..29, which is exactly the block.
    std::vector<std::uint8_t> image(29, 0);
    auto bytes = c.pack();
    std::copy(bytes.begin(), bytes.end(), image.begin());
    BlockValues back(kSwitch4Config);
    ASSERT_TRUE(back.unpack(image));
    EXPECT_EQ(back, c);
    EXPECT_EQ(back.pack(), bytes);
}

TEST(Switch4Config, VoltageOnHardware40IsClampedForTheWrite) {
    // Hardware "4.0" caps the voltage at 55 and "4.1" at 75. The alarm text reads the value in
    // tenths, so 55 is shown as 5.5 V.
    EXPECT_EQ(switch4VoltageForWrite(70, "4.0"), 55);
    EXPECT_EQ(switch4VoltageForWrite(70, "4.1"), 70);
    EXPECT_EQ(voltageAlarmText(switch4VoltageForWrite(70, "4.0")), "Flash ALARM pod 5.5 V");
    EXPECT_EQ(switch4VoltageMaximum("4.0"), 55);
    EXPECT_EQ(switch4VoltageMaximum("4.1"), 75);
}

TEST(Switch4Config, DefaultsLeaveInput2Thresholds) {
    BlockValues c(kSwitch4Config);
    c.set(sw4::StickLeft2, 1000);
    c.set(sw4::StickRight2, 2000);
    c.set(sw4::Voltage, 70);
    c.set("cbVarovneSmerovkyTime40", 4);
    // `applyDefaults` resets the configuration fields but keeps both input 2 thresholds.
    c.applyDefaults();
    EXPECT_EQ(c.get(sw4::StickLeft2), 1000);
    EXPECT_EQ(c.get(sw4::StickRight2), 2000);
    EXPECT_EQ(c.get(sw4::StickLeft1), 1136);
    EXPECT_EQ(c.get(sw4::StickRight1), 1872);
    EXPECT_EQ(c.get(sw4::Voltage), 45);
    EXPECT_EQ(c.get("cbInicializace40"), 0);
    EXPECT_EQ(c.get("cbVarovneSmerovkyTime40"), 1);
}

TEST(Switch4Config, MissingSelectionsAreTheRequiredCombos) {
    BlockValues c(kSwitch4Config);
    EXPECT_TRUE(c.missingSelections().empty());
    c.set("cbReverse40_0", -1);
    c.set("cbCornerSpeed40", -1); // not required for the write
    // Only required combos are reported, so the corner speed at -1 is not listed.
    EXPECT_EQ(c.missingSelections(), std::vector<std::string_view>{"cbReverse40_0"});
}

TEST(Switch4Program, StepBytesDurationAndPwm) {
    ProgramValues p(kSwitch4Program);
    // Cell n is step (n-1)/8+1, output (n-1)%8+1, one byte per step with output k in bit k-1. Cell
    // 1 gives byte 48 = 0x01, cell 10 gives byte 49 = 0x02, and cell 160 gives byte 67 = 0x80.
    p.setCell(160, true);
    p.setCell(1, true);
    p.setCell(10, true); // output 2 in step 2
    p.fields.set(sw4::TimeAxe, 5);
    p.fields.set(sw4::PwmMin, 0);
    p.fields.set(sw4::PwmMax, 100);
    auto bytes = p.pack();
    ASSERT_EQ(bytes.size(), 25u);
    EXPECT_EQ(at(bytes, 48, 48), 0x01);
    EXPECT_EQ(at(bytes, 48, 49), 0x02);
    for (int a = 50; a <= 66; ++a) EXPECT_EQ(at(bytes, 48, a), 0) << a;
    EXPECT_EQ(at(bytes, 48, 67), 0x80);
    // The time axis is stored in fives, so 5 gives 1 and 500 gives 0x64 (100). PWM is stored in
    // tens, so 100 gives 0x0A.
    EXPECT_EQ(at(bytes, 48, 68), 1);
    EXPECT_EQ(at(bytes, 48, 71), 0);
    EXPECT_EQ(at(bytes, 48, 72), 0x0A);
    p.fields.set(sw4::TimeAxe, 500);
    EXPECT_EQ(at(p.pack(), 48, 68), 0x64);
}

TEST(Switch4Program, ReadImageRoundTrip) {
    ProgramValues p(kSwitch4Program);
    for (int c = 3; c <= 160; c += 11) p.setCell(c, true);
    p.fields.set(sw4::TimeAxe, 250);
    p.fields.set(sw4::OnOff, 10);
    p.fields.set(sw4::Pwm, 4);
    p.fields.set(sw4::PwmMin, 30);
    p.fields.set(sw4::PwmMax, 70);
    // 0xEE filler shows any byte read from outside the block. Index 47 is address 48, since image
    // index = address - 1.
    std::vector<std::uint8_t> image(80, 0xEE);
    auto bytes = p.pack();
    std::copy(bytes.begin(), bytes.end(), image.begin() + 47);
    ProgramValues back(kSwitch4Program);
    ASSERT_TRUE(back.unpack(image));
    EXPECT_EQ(back, p);
}

TEST(Switch4Settings, NoFileGivesTheDefaults) {
    IniFile empty;
    BlockValues c(kSwitch4Config);
    c.load(empty);
    EXPECT_EQ(c.get(sw4::Neutral), 1);
    EXPECT_EQ(c.get(sw4::StickLeft2), 1136);
    EXPECT_EQ(c.get("cbVarovneSmerovkyTime40"), 1);
    ProgramValues p(kSwitch4Program);
    p.load(empty);
    // With no file, every seventh cell is set by default.
    for (int n = 1; n <= 160; ++n) EXPECT_EQ(p.cell(n), n % 7 == 0) << n;
    EXPECT_EQ(p.fields.get(sw4::TimeAxe), 100);
    EXPECT_EQ(p.fields.get(sw4::OnOff), 2);
    EXPECT_EQ(p.fields.get(sw4::PwmMax), 100);
}

TEST(Switch4Settings, BadIntegerLoadsTheDefault) {
    // A value that is not an integer falls back to the default of 45, while valid keys in the same
    // section still load.
    IniFile ini = IniFile::fromText("[configuration]\nvoltage=abc\nprogram=2\n");
    BlockValues c(kSwitch4Config);
    c.load(ini);
    EXPECT_EQ(c.get(sw4::Voltage), 45);
    EXPECT_EQ(c.get(sw4::Program), 2);
}

TEST(Switch4Settings, RoundTripOfEveryKeyAndConfigLeavesPresets) {
    BlockValues c(kSwitch4Config);
    int n = 0;
    for (const Field& f : kSwitch4ConfigFields)
        if (!f.key.empty()) c.set(f.control, f.isCombo() ? (n++ % (f.maximum + 1)) : f.maximum - f.step);
    ProgramValues p(kSwitch4Program);
    for (int i = 1; i <= 160; i += 3) p.setCell(i, true);
    p.fields.set(sw4::TimeAxe, 495);
    p.fields.set(sw4::OnOff, 9);
    p.fields.set(sw4::Pwm, 5);
    p.fields.set(sw4::PwmMin, 20);
    p.fields.set(sw4::PwmMax, 60);

    // Sections and keys not owned by the values must survive `store`.
    IniFile ini = IniFile::fromText("[Presets]\nChB1=1\nTimeAxe=35\n[Other]\nKeep=1\n");
    c.store(ini);
    IniFile reread = IniFile::fromText(ini.text());
    EXPECT_EQ(reread.readInt("Presets", "TimeAxe", 0), 35);
    EXPECT_EQ(reread.readInt("Other", "Keep", 0), 1);
    BlockValues cBack(kSwitch4Config);
    cBack.load(reread);
    EXPECT_EQ(cBack, c);

    p.store(ini);
    reread = IniFile::fromText(ini.text());
    ProgramValues pBack(kSwitch4Program);
    pBack.load(reread);
    EXPECT_EQ(pBack, p);
    // Storing the program after the configuration leaves the configuration keys loadable
    // unchanged.
    cBack.load(reread);
    EXPECT_EQ(cBack, c);
    // Keys are written in the file's order: the check boxes, then the other program keys.
    std::string text = ini.text();
    EXPECT_LT(text.find("ChB160="), text.find("PWM="));
    EXPECT_LT(text.find("Program="), text.find("Voltage="));
    EXPECT_LT(text.find("StickRight2="), text.find("Reverse1="));
}

} // namespace
} // namespace tx

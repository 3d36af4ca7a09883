/*
 * Tests the telemetry configuration record: packing and unpacking its twelve bytes, the Default
 * button, the rules that enable the altitude controls and warn before a write, and loading and
 * storing the settings file. A BlockValues over kTelemetryConfig carries the values through all of
 * these, so pack, unpack, view and store act on the same fields.
 */
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/program_rules.h"
#include "core/modules/telemetry/telemetry_operations.h"
#include "core/modules/telemetry/telemetry_rules.h"
#include "core/modules/telemetry/telemetry_tables.h"
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tx {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(TelemetryRecord, PacksTheTwelveBytesWithTheAltitudeLittleEndian) {
    BlockValues v(kTelemetryConfig);
    // In the start values, byte 0 is the protocol, byte 8 the average 4, byte 9 the
    // default-altitude flag, and bytes 10..11 the altitude 300 = 0x012C, low byte first.
    EXPECT_EQ(v.pack(), (Bytes{0, 1, 1, 1, 1, 1, 1, 1, 4, 0, 0x2C, 0x01}));
    v.set(tm10::DefAltitude, 3000);
    v.set(tm10::Protocol, 1);
    v.set(tm10::Average, 6);
    v.set(tm10::UseDefAltitude, 1);
    const Bytes packed = v.pack();
    // 3000 is 0x0BB8, so bytes 10 and 11 are B8 and 0B.
    EXPECT_EQ(packed, (Bytes{1, 1, 1, 1, 1, 1, 1, 1, 6, 1, 0xB8, 0x0B}));

    // Unpacking the packed record (plus a checksum byte, as a read image has it) gives it back,
    // and a second round trip changes nothing.
    Bytes image = packed;
    // Unpack ignores the extra byte after the record.
    image.push_back(0x55);
    BlockValues back(kTelemetryConfig);
    ASSERT_TRUE(back.unpack(image));
    EXPECT_EQ(back, v);
    EXPECT_EQ(back.pack(), packed);

    // A module altitude beyond the range shows as the range's end; a byte outside a list as no
    // selection.
    image[10] = 0xFF, image[11] = 0xFF, image[0] = 7;
    ASSERT_TRUE(back.unpack(image));
    EXPECT_EQ(back.get(tm10::DefAltitude), 3000);
    EXPECT_EQ(back.get(tm10::Protocol), -1);
    // Eleven bytes are too short for the record, so unpack fails.
    EXPECT_FALSE(back.unpack(Bytes(11, 0)));
}

TEST(TelemetryRecord, DefaultButtonKeepsTheProtocol) {
    BlockValues v(kTelemetryConfig);
    // Clears every field up to UseDefAltitude and sets a non-default altitude, and applyDefaults
    // then restores everything except the protocol, returning the altitude 1200 to 300.
    for (int f = 0; f <= tm10::UseDefAltitude; ++f) v.set(f, 0);
    v.set(tm10::Protocol, 1);
    v.set(tm10::DefAltitude, 1200);
    v.applyDefaults();
    EXPECT_EQ(v.pack(), (Bytes{1, 1, 1, 1, 1, 1, 1, 1, 4, 0, 0x2C, 0x01}));
}

TEST(TelemetryRules, AltitudeControlsFollowTheLastHandler) {
    struct Case {
        // Each case gives the global altitude value, the default-altitude choice, which handler
        // ran last, and the expected enabled state of the combo and the field.
        int global, useDefault;
        AltitudeTrigger last;
        bool comboEnabled, fieldEnabled;
    };
    const Case cases[] = {
        {1, 1, AltitudeTrigger::UseDefault, true, true},
        {1, 0, AltitudeTrigger::UseDefault, true, false},
        // After a read or the start-up fill: the combo is off, the field still follows its choice.
        {0, 1, AltitudeTrigger::UseDefault, false, true},
        {0, 1, AltitudeTrigger::GlobalAltitude, false, false},
        {1, 1, AltitudeTrigger::GlobalAltitude, true, true},
        {1, 0, AltitudeTrigger::GlobalAltitude, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.global << c.useDefault << int(c.last));
        BlockValues v(kTelemetryConfig);
        v.set(tm10::GlobalAltitude, c.global);
        v.set(tm10::UseDefAltitude, c.useDefault);
        const TelemetryConfigView view = telemetryConfigView(v, c.last);
        EXPECT_EQ(view.useDefaultAltitudeEnabled, c.comboEnabled);
        EXPECT_EQ(view.defaultAltitudeEnabled, c.fieldEnabled);
    }
    BlockValues v(kTelemetryConfig);
    v.set(tm10::DefAltitude, 1250);
    // The altitude text uses the field's value as it is.
    EXPECT_EQ(telemetryConfigView(v, AltitudeTrigger::UseDefault).defaultAltitudeText,
              "Výchozí výška 1250 m");
}

TEST(TelemetryRules, WriteChecksInOrder) {
    BlockValues v(kTelemetryConfig);
    EXPECT_FALSE(telemetryWriteWarning(v));
    // Clearing every measurement from IntTemp to Vario gives the measurement warning, while the
    // start values pass.
    for (int f = tm10::IntTemp; f <= tm10::Vario; ++f) v.set(f, 0);
    EXPECT_EQ(telemetryWriteWarning(v), kNoMeasurementWarning);
    v.set(tm10::Vario, 1);
    EXPECT_FALSE(telemetryWriteWarning(v));
    v.set(tm10::Protocol, -1); // a protocol the file did not name would go out as 0xFF
    EXPECT_EQ(telemetryWriteWarning(v), kMissingSelectionWarning);
    v.set(tm10::Protocol, 0);
    v.set(tm10::Vario, 0);
    v.set(tm10::Average, -1); // the missing choice is named before the measurements
    EXPECT_EQ(telemetryWriteWarning(v), kMissingSelectionWarning);
}

TEST(TelemetrySettings, DefaultsBadValuesAndRoundTrip) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("telemetry_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / std::string(kTelemetrySettingsFile);

    BlockValues v(kTelemetryConfig);
    loadTelemetrySettings(file, v); // no file: the keys' defaults
    EXPECT_EQ(v.get(tm10::Average), 5);
    EXPECT_EQ(v.get(tm10::UseDefAltitude), 1);
    EXPECT_EQ(v.get(tm10::DefAltitude), 300);

    // Section and key names match regardless of case. "abc" is not a number, so Average keeps 5,
    // while "int.temp." and "DefAltitude" are taken.
    std::ofstream(file) << "[Other]\nKeep=7\n[configuration]\naverage=abc\nint.temp.=0\nDefAltitude=2500\n";
    loadTelemetrySettings(file, v);
    EXPECT_EQ(v.get(tm10::Average), 5);
    EXPECT_EQ(v.get(tm10::IntTemp), 0);
    EXPECT_EQ(v.get(tm10::DefAltitude), 2500);

    v.set(tm10::Protocol, 1);
    IniFile ini = IniFile::load(file);
    // Storing into the loaded file keeps sections it does not own, such as Other.
    v.store(ini);
    ASSERT_TRUE(ini.save(file));
    BlockValues back(kTelemetryConfig);
    loadTelemetrySettings(file, back);
    // The file round trip gives back every value, including the protocol set above.
    EXPECT_EQ(back, v);
    const IniFile saved = IniFile::load(file);
    EXPECT_EQ(saved.readInt("Other", "Keep", 0), 7);
    EXPECT_EQ(saved.readInt("Configuration", "Int.Temp.", 9), 0);
    fs::remove_all(dir);
}

} // namespace
} // namespace tx

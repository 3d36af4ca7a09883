/*
 * Checks how kSoundConfig values map to the sound module's 41-byte record and back. It covers
 * which bytes carry which fields and bits, how out-of-range bytes are corrected, how applyDefaults
 * resets values, and how the settings file is loaded and stored. pack gives the record. unpack
 * takes a 96-byte image made by image(). normaliseTypeOfGas runs after unpack where a TypeOfGas
 * byte must be corrected. loadSoundSettings and storeSwitchSettings move the same values through
 * an IniFile section named Configuration.
 */
#include "core/modules/sound/sound_operations.h"
#include "core/modules/sound/sound_rules.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_settings.h"
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tx {
namespace {

namespace fs = std::filesystem;

// A read image holding `record` at addresses 1..41, then filler and a checksum byte.
std::vector<std::uint8_t> image(const std::vector<std::uint8_t>& record) {
    std::vector<std::uint8_t> bytes = record;
    // resize keeps the record bytes in front and zero-fills the rest, so a 41-byte record gains 55
    // zero bytes.
    bytes.resize(96, 0);
    return bytes;
}

TEST(SoundCodec, StartValuesPackToTheModuleRecord) {
    const BlockValues v(kSoundConfig);
    // Exactly 41 bytes, the record length FieldsTravelInTheirBytes asserts; any change to a start
    // value in kSoundConfig shows up here.
    const std::vector<std::uint8_t> expected = {
        0,    1,    1,    1, 1,    0,    0,    45,   0,    100,  100,  1,    1,    0,
        0,    0,    0,    0, 0,    0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A,
        0x1A, 0x1A, 0x1A, 0, 0x1A, 0,    2,    4,    4,    4,    4,    0,    0};
    EXPECT_EQ(v.pack(), expected);
}

TEST(SoundCodec, FieldsTravelInTheirBytes) {
    BlockValues v(kSoundConfig);
    v.set("cbMode20", 3);
    v.set("udMaxSpeed20", 150);
    v.set("udMinSpeed20", 30);
    // The delay travels in hundreds of milliseconds: 12300 is stored as 123 in byte 14.
    v.set("udAlarmDelay20", 12300);
    v.set("cbZapVyp20_A", 2);
    v.set("cbControl20", 1);
    v.set("tbLeft20_1", 1136);  // step 7.5 → 7
    v.set("tbRight20_0", 2112); // step 15
    v.set("cbReverse20_1", 1);
    v.set(snd::Loop1, 1);      // RadioButton1: bit 7 of B15
    v.set(snd::Loop1 + 7, 1);  // RadioButton8: bit 0 of B15
    v.set(snd::Loop1 + 15, 1); // RadioButton16: bit 0 of B16
    const std::vector<std::uint8_t> b = v.pack();
    // The record stays 41 bytes whatever values are set.
    ASSERT_EQ(b.size(), 41u);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[9], 150);
    EXPECT_EQ(b[10], 30);
    EXPECT_EQ(b[14], 123);
    EXPECT_EQ(b[15], 0x81);
    EXPECT_EQ(b[16], 0x01);
    EXPECT_EQ(b[17], 2);
    EXPECT_EQ(b[31], 1);
    EXPECT_EQ(b[35], 7);
    EXPECT_EQ(b[38], 15);
    EXPECT_EQ(b[39], 1);
    EXPECT_EQ(b[40], 0);
}

// Stick limits are stored as whole steps. 1248 comes back unchanged, but 1136 comes back as 1152,
// the value of the step it was cut down to.
TEST(SoundCodec, StickLimitsLoseTheirRemainder) {
    BlockValues v(kSoundConfig);
    v.set(snd::StickLeft1, 1248);
    v.set(snd::StickLeft2, 1136);
    BlockValues back(kSoundConfig);
    ASSERT_TRUE(back.unpack(image(v.pack())));
    EXPECT_EQ(back.get(snd::StickLeft1), 1248);
    EXPECT_EQ(back.get(snd::StickLeft2), 1152);
}

TEST(SoundCodec, OutOfRangeBytesTakeTheirCorrections) {
    struct Case {
        int byte;
        std::uint8_t value;
        int field;
        int shown;
    };
    // Each case writes one raw byte and expects one field value after unpack and
    // normaliseTypeOfGas. For example, TypeOfGas 4 and 255 both show 1 while 6 stays 6, and
    // MaxSpeed 200 shows 150. AlarmDelay 200 gives 20000 while 201 falls back to 0.
    const Case cases[] = {
        {11, 4, snd::TypeOfGas, 1},    {11, 255, snd::TypeOfGas, 1},
        {11, 6, snd::TypeOfGas, 6},    {9, 255, snd::MaxSpeed, 100},
        {9, 200, snd::MaxSpeed, 150},  {10, 255, snd::MinSpeed, 0},
        {12, 255, snd::RevEngine, 1},  {13, 255, fieldIndex(kSoundConfigFields, "cbAlarmTime20"), 0},
        {14, 201, snd::AlarmDelay, 0}, {14, 200, snd::AlarmDelay, 20000},
        {0, 9, snd::Mode, -1}, // no such mode: no selection, so a write refuses it
    };
    for (const Case& c : cases) {
        // The trace key packs the byte and the value together, so byte 14 with value 201 is
        // reported as 14201.
        SCOPED_TRACE(c.byte * 1000 + c.value);
        // Starting from the packed start values means that only the byte under test differs from a
        // valid record.
        std::vector<std::uint8_t> record = BlockValues(kSoundConfig).pack();
        record[static_cast<std::size_t>(c.byte)] = c.value;
        BlockValues v(kSoundConfig);
        ASSERT_TRUE(v.unpack(image(record)));
        // The normaliser runs for every case, so the TypeOfGas rows check unpack and normalisation
        // together.
        normaliseTypeOfGas(v);
        EXPECT_EQ(v.get(c.field), c.shown);
    }
}

TEST(SoundCodec, LoopBytesSetTheirTogglesOnly) {
    // The tuples are (byte 15, byte 16, the one toggle expected on): 0x80 turns on toggle 1, 0x01
    // in byte 16 turns on toggle 16, and 0x01 in byte 15 turns on toggle 8.
    for (auto [b15, b16, on] : {std::tuple{0x80, 0x00, 1}, {0x00, 0x01, 16}, {0x01, 0x00, 8}}) {
        std::vector<std::uint8_t> record = BlockValues(kSoundConfig).pack();
        record[15] = static_cast<std::uint8_t>(b15);
        record[16] = static_cast<std::uint8_t>(b16);
        BlockValues v(kSoundConfig);
        ASSERT_TRUE(v.unpack(image(record)));
        for (int k = 1; k <= 16; ++k) EXPECT_EQ(v.get(snd::Loop1 + k - 1), k == on ? 1 : 0) << "toggle " << k;
        // Packing again must give back the very same record, so these loop bytes survive unpack
        // followed by pack without change.
        EXPECT_EQ(v.pack(), record);
    }
}

TEST(SoundCodec, DefaultsLeaveTheInitialisationSoundAlone) {
    BlockValues v(kSoundConfig);
    v.set("cbInicZvuk20", 0);
    v.set(snd::Loop1 + 4, 1);
    v.set(snd::Mode, 2);
    // applyDefaults resets the mode, the loop toggles, cbInicializace20 and the stick and delay
    // values, but cbInicZvuk20 keeps the 0 set above.
    v.applyDefaults();
    EXPECT_EQ(v.get("cbInicZvuk20"), 0);
    EXPECT_EQ(v.get(snd::Loop1 + 4), 0);
    EXPECT_EQ(v.get(snd::Mode), 0);
    EXPECT_EQ(v.get("cbInicializace20"), 0);
    EXPECT_EQ(v.get(snd::MinSpeed), 0);
    EXPECT_EQ(v.get(snd::AlarmDelay), 1000);
    EXPECT_EQ(v.get(snd::StickLeft2), 1136);
    EXPECT_EQ(v.get(snd::StickRight1), 1872);
}

struct SoundSettings : ::testing::Test {
    // The directory name includes the process id, so each test process gets its own folder;
    // TearDown removes the folder together with the file.
    fs::path dir = fs::temp_directory_path() / ("sound_settings_" + std::to_string(::getpid()));
    fs::path file = dir / "halvo_v20.ini";
    void TearDown() override { fs::remove_all(dir); }
    void writeFile(const std::string& text) {
        // The directory is created first because the ofstream on the next line does not create
        // missing folders.
        fs::create_directories(dir);
        std::ofstream(file) << text;
    }
};

// No file is written here, so loadSoundSettings must leave every value at its default.
TEST_F(SoundSettings, NoFileGivesTheKeyDefaults) {
    BlockValues v(kSoundConfig);
    loadSoundSettings(file, v);
    EXPECT_EQ(v.get(snd::Mode), 0);
    EXPECT_EQ(v.get(snd::StickLeft1), 1136);
    EXPECT_EQ(v.get(snd::StickRight2), 1872);
    EXPECT_EQ(v.get(snd::Neutral), 2);
    EXPECT_EQ(v.get(snd::TypeOfGas), 0);
    EXPECT_EQ(v.get(snd::MinSpeed), 0);
}

TEST_F(SoundSettings, LoopStringsLoadByCharacter) {
    // Each character of the loop strings sets one toggle. StillAroundHigh covers toggles 1–8 and
    // StillAroundLow covers 9–16. In "01x" only the '1' turns a toggle on (toggle 10); the 'x' and
    // the missing characters leave toggles 11–16 off.
    writeFile("[Configuration]\nStillAroundHigh=10000001\nStillAroundLow=01x\nReverse1=1\nTypeOfGas=4\n");
    BlockValues v(kSoundConfig);
    loadSoundSettings(file, v);
    const int expected[16] = {1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(v.get(snd::Loop1 + k), expected[k]) << "toggle " << k + 1;
    EXPECT_EQ(v.get("cbReverse20_1"), 1);
    EXPECT_EQ(v.get("cbReverse20_0"), 0);
    EXPECT_EQ(v.get(snd::TypeOfGas), 1); // the separator is no choice
}

TEST_F(SoundSettings, StoreThenLoadRoundTripsAndKeepsOtherKeys) {
    writeFile("[Configuration]\nMode=1\n[Other]\nKeep=7\n");
    BlockValues v(kSoundConfig);
    v.set(snd::Mode, 2);
    v.set(snd::Loop1, 1);
    v.set(snd::Loop1 + 9, 1);
    v.set(snd::AlarmDelay, 5000);
    v.set("cbReverse20_1", 1);
    // A false result is what this test treats as a successful store.
    ASSERT_FALSE(storeSwitchSettings(file, v));
    const IniFile ini = IniFile::load(file);
    // Toggle 1 becomes the first character of the High string and toggle 10 becomes the second
    // character of the Low string; each string is eight characters long.
    EXPECT_EQ(ini.readString("Configuration", "StillAroundHigh", ""), "10000000");
    EXPECT_EQ(ini.readString("Configuration", "StillAroundLow", ""), "01000000");
    EXPECT_EQ(ini.readInt("Configuration", "AlarmDelay", 0), 5000);
    EXPECT_EQ(ini.readInt("Configuration", "Reverse1", 0), 1);
    // The fallback is 9, so a missing Reverse2 key would fail the check instead of passing as 0.
    EXPECT_EQ(ini.readInt("Configuration", "Reverse2", 9), 0);
    // The Other section, which the store never touches, must still be in the file.
    EXPECT_EQ(ini.readInt("Other", "Keep", 0), 7);
    BlockValues back(kSoundConfig);
    loadSoundSettings(file, back);
    EXPECT_EQ(back, v);
    ASSERT_FALSE(storeSwitchSettings(file, back));
    // Storing the reloaded values must give byte-for-byte the same file text, so a second store
    // changes nothing.
    EXPECT_EQ(IniFile::load(file).text(), ini.text());
}

} // namespace
} // namespace tx

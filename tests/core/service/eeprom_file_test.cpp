/*
 * Tests EepromFile's naming, saving and loading against real files in a fresh temporary directory
 * for each test. SetUp names the directory after the running test and clears it before creating
 * it, and TearDown removes it again. writeFile writes hand-made byte strings for the
 * malformed-file cases. The tests cover how the page extension is added, a save/load round trip
 * together with the byte layout from encode, empty and truncated files, and a save that cannot
 * create its temporary file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/service/eeprom_file.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

struct EepromFileTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // Naming the directory after the test keeps tests apart, and remove_all first discards
        // anything left by an earlier run that stopped before TearDown.
        dir = fs::temp_directory_path() /
              ("txeeprom_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void writeFile(const fs::path& p, const std::string& bytes) {
        // Binary mode and an explicit size keep embedded zero bytes and every byte value exactly
        // as given.
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(EepromFileTest, ExtensionRule) {
    const ServicePage& p40 = *servicePage(40);
    EXPECT_EQ(EepromFile::withExtension(dir / "dump", p40), dir / "dump.e40");
    // A name that already carries .e40, even with another suffix after it, is kept as given, while
    // another page's .e30 does not count and gets .e40 appended after it.
    EXPECT_EQ(EepromFile::withExtension(dir / "dump.e40.bak", p40), dir / "dump.e40.bak");
    EXPECT_EQ(EepromFile::withExtension(dir / "dump.e30", p40), dir / "dump.e30.e40");
    EXPECT_EQ(EepromFile::withExtension(dir / "x", *servicePage(60)), dir / "x.e60");
}

TEST_F(EepromFileTest, RoundTripKeepsTextsAsTyped) {
    MemoryImage image;
    image.setByte(1, 0x4F);
    image.setText(2, "7");
    image.setText(255, "AB");
    const fs::path path = dir / "dump.e40";
    ASSERT_EQ(EepromFile::save(image, path), "");
    // Every one of the 256 cells takes a 3-byte record, so any saved image is 768 bytes.
    EXPECT_EQ(fs::file_size(path), 768u);

    const std::string bytes = EepromFile::encode(image);
    // Each record is a count byte and two character slots, zero-filled: empty cell 0 gives 00 00
    // 00, byte 0x4F gives 02 '4' 'F', text "7" gives 01 '7' 00. The literal is split so that
    // "\x02" and "4F" do not merge into one hex escape.
    EXPECT_EQ(bytes.substr(0, 9), std::string("\0\0\0\x02"
                                              "4F\x01"
                                              "7\0",
                                              9));

    MemoryImage back;
    ASSERT_EQ(EepromFile::load(path, back), "");
    // Loading marks the image enabled, so the original is enabled before the comparison; the
    // single-digit "7" comes back as typed, not filled out to two digits.
    EXPECT_TRUE(back.enabled());
    image.setEnabled(true);
    EXPECT_EQ(back, image);
}

TEST_F(EepromFileTest, EmptyAndShortFiles) {
    MemoryImage image;
    image.setText(0, "11");
    image.setText(1, "22");
    image.setText(2, "33");
    const MemoryImage before = image;

    writeFile(dir / "empty.e40", "");
    // Two bytes are less than one 3-byte record, the same as an empty file for load.
    writeFile(dir / "two.e40", "\x02"
                               "A");
    for (const char* name : {"empty.e40", "two.e40"}) {
        // On both files load reports the no-data error naming the file and leaves the image
        // exactly as it was.
        EXPECT_EQ(EepromFile::load(dir / name, image),
                  std::string("Otevíraný soubor \"") + name + "\" neobsahuje žádná data !!!");
        EXPECT_EQ(image, before);
    }

    // One whole record and part of the next: the first cell is read, the rest keep their text.
    // A count above 2 takes the two characters there are.
    writeFile(dir / "short.e40", std::string("\x09"
                                             "AB\x01",
                                             4));
    // The explicit length keeps all four bytes: count 9 and "AB" make one full record, and the
    // lone 0x01 starts a record with nothing after it.
    ASSERT_EQ(EepromFile::load(dir / "short.e40", image), "");
    EXPECT_EQ(image.text(0), "AB");
    EXPECT_EQ(image.text(1), "22");
    // A partial read still enables the image.
    EXPECT_TRUE(image.enabled());
}

TEST_F(EepromFileTest, FailedSaveLeavesTheOldFile) {
    const fs::path path = dir / "dump.e40";
    writeFile(path, "old");
    fs::create_directories(dir / "dump.e40.tmp"); // the temporary file cannot be created
    EXPECT_EQ(EepromFile::save(MemoryImage{}, path), "Soubor se nepodařilo uložit !!!");
    // The target still holds its 3 bytes, so the failed save did not truncate or replace it.
    EXPECT_EQ(fs::file_size(path), 3u);
}

} // namespace
} // namespace tx

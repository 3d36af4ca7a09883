/*
 * Tests IniFile on in-memory text and on files in a temporary folder made for each test. It covers
 * integer reads that fall back to the default, section and key names compared without case,
 * booleans stored as integers, saves that keep other keys and their order, and saves that fail.
 * TempDir names its folder after the process id and the running gtest test, and removes it when it
 * goes out of scope.
 */
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tx {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("ini_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same name is removed first, so each test starts
        // from an empty folder.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // Owner permissions are added back first so remove_all can enter the folder whatever mode
        // it was left in.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(path);
    }
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The file is read in binary, so its line endings are compared exactly as written.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(IniFile, ReadsIntegersTolerantly) {
    IniFile ini = IniFile::fromText("[Configuration]\n"
                                    "Plain=12\nSpaced= 7 \nNegative=-3\nPlus=+4\n"
                                    "Word=abc\nTrailing=12abc\nEmpty=\nHuge=99999999999\n");
    struct Case {
        const char* key;
        int expected;
    };
    // Only a whole number, with an optional sign and spaces around it, is read. Text, trailing
    // characters, an empty value, a value beyond int and a missing key all return the default 5.
    for (Case c : {Case{"Plain", 12},
                   {"Spaced", 7},
                   {"Negative", -3},
                   {"Plus", 4},
                   {"Word", 5},
                   {"Trailing", 5},
                   {"Empty", 5},
                   {"Huge", 5},
                   {"Missing", 5}}) {
        EXPECT_EQ(ini.readInt("Configuration", c.key, 5), c.expected) << c.key;
    }
    EXPECT_EQ(ini.readInt("NoSection", "Plain", 5), 5);
}

TEST(IniFile, NamesCompareWithoutCase) {
    IniFile ini = IniFile::fromText("[configuration]\nstickleft1=1200\n");
    EXPECT_EQ(ini.readInt("Configuration", "StickLeft1", 0), 1200);
    // The existing key "stickleft1" is found through another spelling and overwritten in place.
    ini.writeInt("CONFIGURATION", "STICKLEFT1", 1300);
    EXPECT_EQ(ini.readInt("configuration", "stickleft1", 0), 1300);
    // The existing spelling is kept, no second key appears.
    EXPECT_EQ(ini.text().find("STICKLEFT1"), std::string::npos);
}

TEST(IniFile, BooleansAreIntegers) {
    IniFile ini = IniFile::fromText("[Presets]\nA=1\nB=0\nC=7\nD=yes\n");
    EXPECT_TRUE(ini.readBool("Presets", "A", false));
    EXPECT_FALSE(ini.readBool("Presets", "B", true));
    EXPECT_TRUE(ini.readBool("Presets", "C", false));
    // "yes" is not an integer, so the default is returned; 7, like any nonzero integer, reads as
    // true.
    EXPECT_TRUE(ini.readBool("Presets", "D", true));
    ini.writeBool("Presets", "B", true);
    // true is written as the integer 1.
    EXPECT_NE(ini.text().find("B=1"), std::string::npos);
}

TEST(IniFile, SaveKeepsOtherSectionsAndKeysInOrder) {
    TempDir dir;
    fs::path file = dir.path / "orvak_v40.ini";
    {
        std::ofstream out(file);
        out << "[Configuration]\nProgram=1\nOther=x\n[Presets]\nChB1=1\nTimeAxe=250\n";
    }
    IniFile ini = IniFile::load(file);
    ini.writeInt("Configuration", "Program", 2);
    ini.writeInt("Configuration", "NewKey", 3);
    ASSERT_TRUE(ini.save(file));
    IniFile back = IniFile::load(file);
    EXPECT_EQ(back.readInt("Configuration", "Program", 0), 2);
    EXPECT_EQ(back.readString("Configuration", "Other", ""), "x");
    EXPECT_EQ(back.readInt("Configuration", "NewKey", 0), 3);
    EXPECT_EQ(back.readInt("Presets", "TimeAxe", 0), 250);
    std::string text = slurp(file);
    // The rewritten key keeps its place before "Other", and NewKey is added without moving the
    // existing lines.
    EXPECT_LT(text.find("Program=2"), text.find("Other=x"));
    EXPECT_LT(text.find("[Configuration]"), text.find("[Presets]"));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(IniFile, MissingFileReadsAsEmpty) {
    TempDir dir;
    // A missing file loads as an empty INI, so every read returns its default.
    IniFile ini = IniFile::load(dir.path / "absent.ini");
    EXPECT_EQ(ini.readInt("Configuration", "Program", 9), 9);
}

TEST(IniFile, FailedSaveReportsAndLeavesNoTemporaryFile) {
    TempDir dir;
    // A folder in the file's place makes the final rename fail, also for root.
    fs::path file = dir.path / "orvak_v30.ini";
    // The folder in the file's place has content, so a rename onto it fails.
    fs::create_directories(file / "inside");
    IniFile ini = IniFile::fromText("[Configuration]\nProgram=1\n");
    std::string error;
    EXPECT_FALSE(ini.save(file, &error));
    // The error message names the target file.
    EXPECT_NE(error.find("orvak_v30.ini"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    // The single entry is the folder; the failed save must remove its temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

} // namespace
} // namespace tx

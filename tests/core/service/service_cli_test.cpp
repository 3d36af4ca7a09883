/*
 * Runs txctl's service commands in the process through runTxctl, against a fresh simulated module
 * for each test. The fixture captures stdout and stderr, clears both before every command, and
 * keeps dump and firmware files in a per-test temporary directory. The tests read the EEPROM with
 * and without repairing it, refuse a write with an incomplete cell and then accept it once
 * corrected, store a voltage correction in a dump file, and flash a firmware file after it has
 * been checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/txctl_app.h"
#include "core/service/eeprom_file.h"
#include "sim/sim_driver.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

// txctl's service commands in the process, against a virtual generation-4 module.
struct ServiceCliTest : ::testing::Test {
    VirtualClock clock;
    SimConfig config;
    std::unique_ptr<SimDriver> drv;
    std::ostringstream out, err;
    fs::path dir;

    void SetUp() override {
        // A new SimDriver for each test means one test's memory changes never carry into another.
        drv = std::make_unique<SimDriver>(clock, config);
        dir =
            fs::temp_directory_path() /
            ("txservicecli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Clearing both streams first means each check sees only the output of that command; the
    // result is its exit code.
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return runTxctl(args, out, err, drv.get());
    }
    std::string path(const char* name) { return (dir / name).string(); }
};

TEST_F(ServiceCliTest, ReadReportsDamageAndRepairsOnlyWhenAsked) {
    auto& memory = drv->module().memory();
    // Flipping the low bit makes the two copies disagree.
    memory[47] ^= 0x01; // the second oscillator copy
    const std::uint8_t damaged = memory[47];

    // "-o dump" is saved as dump.e40; without --repair the damage is reported, answered no, and
    // the damaged byte stays in the file.
    EXPECT_EQ(run({"read", "eeprom", "-o", path("dump")}), 0);
    EXPECT_NE(err.str().find("Zjištěno poškození datové oblasti v EEPROM !!! Opravit? no"),
              std::string::npos);
    EXPECT_EQ(fs::file_size(path("dump.e40")), 768u);
    MemoryImage image;
    ASSERT_EQ(EepromFile::load(path("dump.e40"), image), "");
    EXPECT_EQ(image.byte(47), damaged);

    EXPECT_EQ(run({"read", "eeprom", "--repair", "-o", path("dump")}), 0);
    EXPECT_NE(out.str().find("Data v tabulce byla úspěšně opravena."), std::string::npos);
    ASSERT_EQ(EepromFile::load(path("dump.e40"), image), "");
    // With --repair the copy is set to the oscillator value minus 27 before the file is saved.
    EXPECT_EQ(image.byte(47), static_cast<std::uint8_t>(drv->module().oscillator() - 27));
}

TEST_F(ServiceCliTest, WriteRefusesAnIncompleteCellAndSendsNothing) {
    ASSERT_EQ(run({"read", "eeprom", "-o", path("dump")}), 0);
    MemoryImage image;
    ASSERT_EQ(EepromFile::load(path("dump.e40"), image), "");
    image.setText(12, "C");
    ASSERT_EQ(EepromFile::save(image, path("dump.e40")), "");
    const auto before = drv->module().memory();
    // Exit code 3 with the cell named in the error, and the module's memory is unchanged.
    EXPECT_EQ(run({"write", "eeprom", "-i", path("dump.e40")}), 3);
    EXPECT_NE(err.str().find("Buňka na adrese 12"), std::string::npos);
    EXPECT_EQ(drv->module().memory(), before);

    image.setText(12, "C4");
    ASSERT_EQ(EepromFile::save(image, path("dump.e40")), "");
    EXPECT_EQ(run({"write", "eeprom", "-i", path("dump.e40")}), 0);
    EXPECT_EQ(drv->module().memory()[12], 0xC4);
}

TEST_F(ServiceCliTest, VoltageCorrectionGoesIntoTheFile) {
    ASSERT_EQ(run({"read", "eeprom", "-o", path("dump")}), 0);
    // A correction of −3 changes 7.42 V to 7.39 V, so one unit is 0.01 V.
    EXPECT_EQ(run({"voltage", "--correct", "-3", "--eeprom", path("dump.e40")}), 0);
    EXPECT_EQ(out.str(), "7.42 V\n7.39 V (Korekce: -0.03 V)\n");
    MemoryImage image;
    ASSERT_EQ(EepromFile::load(path("dump.e40"), image), "");
    // −3 is stored as 16-bit two's complement 0xFFFD, low byte first: FD at 44, FF at 45.
    EXPECT_EQ(image.text(44), "FD");
    EXPECT_EQ(image.text(45), "FF");
    // Without --eeprom the command exits with 2.
    EXPECT_EQ(run({"voltage", "--correct", "-3"}), 2);
}

TEST_F(ServiceCliTest, FlashChecksTheFileAndUploads) {
    std::string bytes(300, '\x42');
    bytes.replace(0, 10, "HW6.0FW1.0");
    std::ofstream(path("fw.bin"), std::ios::binary) << bytes;
    // An HW6.0 file checked for page 40 is refused with exit code 3 before anything is sent.
    EXPECT_EQ(run({"flash", "--page", "40", path("fw.bin")}), 3);
    EXPECT_EQ(err.str(), "Neplatný soubor s firmware pro Orvak v4.x !!!\n");

    bytes.replace(0, 10, "HW4.0FW3.5");
    std::ofstream(path("fw.bin"), std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(run({"flash", path("fw.bin")}), 0);
    EXPECT_NE(out.str().find("300 b / 300 b\nFirmware byl úspěšně přehrán !"), std::string::npos);
    // The module receives the 300 bytes padded with 0x1A to 3 blocks of 128, that is 384 bytes.
    bytes.resize(384, '\x1A');
    const auto& got = drv->module().firmwareImage();
    EXPECT_EQ(std::string(got.begin(), got.end()), bytes);
}

} // namespace
} // namespace tx

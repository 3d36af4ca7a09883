/*
 * Runs txctl's config commands against a simulated hardware 2.0 module on page 20. An INI file is
 * written to the module, then read back both as INI and as JSON. Inputs and outputs that do not
 * fit the page are refused with status 2 or 3 before the cable is used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/settings/ini_file.h"
#include "sim_cli_fixture.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

struct SoundCommands : test::SimCliFixture {
    SoundCommands() : SimCliFixture("sound") {}
    void SetUp() override {
        SimCliFixture::SetUp();
        // The folder is created by the base SetUp first, then every test gets the hardware 2.0
        // module.
        module("2.0");
    }
};

TEST_F(SoundCommands, ConfigFromIniAndBack) {
    const fs::path in = dir / "in.ini";
    std::ofstream(in) << "[Configuration]\nMode=2\nVoltage=60\nStillAroundHigh=10000001\nOnOffTypeA=1\n";
    ASSERT_EQ(run({"write", "config", "--page", "20", "-i", in.string()}), 0) << err.str();
    EXPECT_EQ(out.str(), "Konfigurace byla úspěšně zapsána !\n");

    const fs::path back = dir / "back.ini";
    ASSERT_EQ(run({"read", "config", "-o", back.string()}), 0) << err.str();
    const IniFile ini = IniFile::load(back);
    EXPECT_EQ(ini.readInt("Configuration", "Mode", 0), 2);
    EXPECT_EQ(ini.readInt("Configuration", "Voltage", 0), 55); // hardware 2.0 takes at most 5.5 V
    EXPECT_EQ(ini.readString("Configuration", "StillAroundHigh", ""), "10000001");
    // A key missing from the input INI comes back as eight zero bits.
    EXPECT_EQ(ini.readString("Configuration", "StillAroundLow", ""), "00000000");
    EXPECT_EQ(ini.readInt("Configuration", "OnOffTypeA", 0), 1);

    ASSERT_EQ(run({"--json", "read", "config"}), 0) << err.str();
    // In JSON the bit pattern stays a quoted string of digits.
    EXPECT_NE(out.str().find("\"StillAroundHigh\": \"10000001\""), std::string::npos) << out.str();
}

TEST_F(SoundCommands, RefusalsBeforeTheCable) {
    const fs::path in = dir / "bad.ini";
    std::ofstream(in) << "[Configuration]\nNeutral=9\n";
    // A value outside the choices of a drop-down gives 3 and the "missing option" message.
    EXPECT_EQ(run({"write", "config", "--page", "20", "-i", in.string()}), 3);
    EXPECT_NE(err.str().find("chybí volba"), std::string::npos) << err.str();
    // Page 20 has no program block, and a .r40 output name does not fit a config read; both give
    // 2.
    EXPECT_EQ(run({"read", "program", "--page", "20"}), 2);
    EXPECT_EQ(run({"read", "config", "--page", "20", "-o", (dir / "x.r40").string()}), 2);
}

} // namespace
} // namespace tx

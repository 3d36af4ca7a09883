#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/txctl_app.h"
#include "core/link/clock.h"
#include "core/settings/ini_file.h"
#include "sim/sim_driver.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

struct SoundCommands : ::testing::Test {
    VirtualClock clock;
    std::unique_ptr<SimDriver> driver;
    std::ostringstream out, err;
    fs::path dir = fs::temp_directory_path() / ("txctl_sound_" + std::to_string(::getpid()));

    void SetUp() override {
        fs::create_directories(dir);
        SimConfig config;
        config.module.hardware = "2.0";
        driver = std::make_unique<SimDriver>(clock, config);
    }
    void TearDown() override { fs::remove_all(dir); }
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return runTxctl(args, out, err, driver.get());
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
    EXPECT_EQ(ini.readString("Configuration", "StillAroundLow", ""), "00000000");
    EXPECT_EQ(ini.readInt("Configuration", "OnOffTypeA", 0), 1);

    ASSERT_EQ(run({"--json", "read", "config"}), 0) << err.str();
    EXPECT_NE(out.str().find("\"StillAroundHigh\": \"10000001\""), std::string::npos) << out.str();
}

TEST_F(SoundCommands, RefusalsBeforeTheCable) {
    const fs::path in = dir / "bad.ini";
    std::ofstream(in) << "[Configuration]\nNeutral=9\n";
    EXPECT_EQ(run({"write", "config", "--page", "20", "-i", in.string()}), 3);
    EXPECT_NE(err.str().find("chybí volba"), std::string::npos) << err.str();
    EXPECT_EQ(run({"read", "program", "--page", "20"}), 2);
    EXPECT_EQ(run({"read", "config", "--page", "20", "-o", (dir / "x.r40").string()}), 2);
}

} // namespace
} // namespace tx

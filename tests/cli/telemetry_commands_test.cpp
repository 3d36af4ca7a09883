/*
 * Runs txctl against a simulated hardware 1.0 module on telemetry page 10. A configuration goes
 * from INI into the module and back, the check that at least one measurement is on is applied, and
 * "adc" prints readings. A module of another page is refused with 31.
 */
#include "cli/sim_cli_fixture.h"
#include "core/settings/ini_file.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

struct TelemetryCommands : test::SimCliFixture {
    TelemetryCommands() : SimCliFixture("telemetry") {}
    void SetUp() override {
        SimCliFixture::SetUp();
        module("1.0");
    }
};

TEST_F(TelemetryCommands, ConfigurationFromIniAndBack) {
    // Lower-case section and key names are accepted. The read-back file uses the page's own
    // spelling, such as "Configuration" and "Protocol".
    const fs::path in = file("in.ini", "[configuration]\nprotocol=1\nAverage=2\nDefAltitude=2990\n");
    ASSERT_EQ(run({"write", "config", "-i", in.string()}), 0) << err.str();
    EXPECT_EQ(out.str(), "Konfigurace byla úspěšně zapsána !\n");
    ASSERT_EQ(run({"read", "config", "-o", (dir / "back.ini").string()}), 0) << err.str();
    const IniFile back = IniFile::load(dir / "back.ini");
    EXPECT_EQ(back.readInt("Configuration", "Protocol", 0), 1);
    EXPECT_EQ(back.readInt("Configuration", "Average", 0), 2);
    EXPECT_EQ(back.readInt("Configuration", "UseDefAltitude", 0), 1); // the key's default
    EXPECT_EQ(back.readInt("Configuration", "DefAltitude", 0), 2990);

    // Every measurement off: refused before the cable, as the page refuses it.
    const fs::path off = file("off.ini", "[Configuration]\nInt.Temp.=0\nExt.Temp.=0\nVoltage=0\nCurrent=0\n"
                                         "GlobalAltitude=0\nActualAltitude=0\nVario=0\n");
    EXPECT_EQ(run({"write", "config", "--page", "10", "-i", off.string()}), 3);
    EXPECT_EQ(err.str(), "Neplatné nastavení, musí být povoleno alespoň jedno měření !!!\n");
    // Page 10 has no program block, so this gives 2.
    EXPECT_EQ(run({"read", "program", "--page", "10"}), 2);
}

TEST_F(TelemetryCommands, AdcPrintsTheGivenNumberOfReadings) {
    // Each reading is one line holding a voltage, a temperature and a pressure, separated by tabs.
    ASSERT_EQ(run({"adc", "--count", "3"}), 0) << err.str();
    std::istringstream lines(out.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_NE(line.find(" V\t"), std::string::npos) << line;
        EXPECT_NE(line.find(" °C\t"), std::string::npos) << line;
        EXPECT_NE(line.find(" hPa"), std::string::npos) << line;
    }
    EXPECT_EQ(count, 3);

    module("4.1");
    // Hardware 4.1 is not a telemetry module, so "adc" ends with 31.
    EXPECT_EQ(run({"adc", "--count", "1"}), 31);
}

} // namespace
} // namespace tx

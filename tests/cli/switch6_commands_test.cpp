/*
 * Runs txctl against a simulated hardware 6.0 module. Each of the config, basic and expert blocks
 * goes from an INI file into the module and back to stdout. The expert table file must survive a
 * write and a read byte for byte. Wrong file kinds give 2, and empty or invalid input gives 3.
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

struct Switch6Commands : test::SimCliFixture {
    Switch6Commands() : SimCliFixture("switch6") {}
    void SetUp() override {
        SimCliFixture::SetUp();
        module("6.0");
    }
    // Returns a string so the path can go straight into the argument list.
    std::string file(const std::string& name, const std::string& text) {
        return SimCliFixture::file(name, text).string();
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(Switch6Commands, EachBlockFromIniAndBack) {
    struct Case {
        const char *what, *ini, *section, *key;
        int value;
        const char* readMessage;
    } cases[] = {
        {"config", "[Configuration]\nGlobalOn=1\nGlobalChannel=15\n", "Configuration", "GlobalChannel", 15,
         "Konfigurace byla úspěšně vyčtena !"},
        {"basic", "[Presets BASIC]\nSwitchLimit3=1990\nFlashInterval3=4\n", "Presets BASIC", "SwitchLimit3",
         1990, "Předvolby byly z Orvake úspěšně vyčteny !"},
        {"expert", "[Presets EXPERT]\nEnabled7=1\nPwmState7=2\n", "Presets EXPERT", "PwmState7", 2,
         "Předvolby byly z Orvake úspěšně vyčteny !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without -o the read prints the INI to stdout together with the read message. The default
        // of -5 makes a missing key fail the comparison.
        ASSERT_EQ(run({"write", c.what, "-i", file("in.ini", c.ini)}), 0) << err.str();
        EXPECT_EQ(out.str(), "Konfigurace byla úspěšně zapsána !\n");
        ASSERT_EQ(run({"read", c.what}), 0) << err.str();
        EXPECT_EQ(IniFile::fromText(out.str()).readInt(c.section, c.key, -5), c.value);
        EXPECT_NE(out.str().find(c.readMessage), std::string::npos);
    }
}

TEST_F(Switch6Commands, TableFilesRoundTripAndWrongKindsAreRefused) {
    ASSERT_EQ(run({"read", "expert", "-o", (dir / "a.r6e").string()}), 0) << err.str();
    std::string first = slurp(dir / "a.r6e");
    // The file must keep its size of 676 bytes. One byte is changed, so the round trip proves the
    // write reached the module.
    ASSERT_EQ(first.size(), 676u);
    first[32] = 1; // row 2 in use
    file("b.r6e", first);
    ASSERT_EQ(run({"write", "expert", "-i", (dir / "b.r6e").string()}), 0) << err.str();
    ASSERT_EQ(run({"read", "expert", "-o", (dir / "c.r6e").string()}), 0) << err.str();
    EXPECT_EQ(slurp(dir / "c.r6e"), first);

    // A .r6e file cannot feed the basic block, and a .r6b name cannot receive the config; both
    // give 2. A 100-byte file of zeros gives 3 and the "no data" message.
    EXPECT_EQ(run({"write", "basic", "-i", (dir / "b.r6e").string()}), 2);
    EXPECT_EQ(run({"read", "config", "-o", (dir / "x.r6b").string()}), 2);
    file("short.r6b", std::string(100, '\0'));
    EXPECT_EQ(run({"write", "basic", "-i", (dir / "short.r6b").string()}), 3);
    EXPECT_NE(err.str().find("neobsahuje žádná data !!!"), std::string::npos);
    EXPECT_EQ(run({"write", "config", "-i", file("bad.ini", "[Configuration]\nProtocol=7\n")}), 3);
    EXPECT_EQ(err.str(), "Neplatné nastavení, chybí volba v některé rozbalovací nabídce !!!\n");
}

} // namespace
} // namespace tx

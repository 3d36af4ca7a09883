/*
 * Runs txctl's config and program commands against simulated switch modules of several hardware
 * versions. Configuration keys must survive a write and a read per page, and program files a
 * byte-exact round trip. It also covers the checks made before any write and the failures after
 * the module has answered.
 */
#include "cli/sim_cli_fixture.h"
#include "core/settings/ini_file.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

struct SwitchCommands : test::SimCliFixture {
    SwitchCommands() : SimCliFixture("switch") {}
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SwitchCommands, ConfigurationFromIniAndBackPerPage) {
    struct Case {
        const char* hardware;
        const char* ini;
        const char* key;
        int value;
    };
    // The 4.1 case writes a lower-case section and keys. The read-back still finds "Configuration"
    // and "AlarmDelay", so names are matched without regard to case.
    const Case cases[] = {
        {"3.1", "[Configuration]\nProgram=4\nStickLeft=960\n", "StickLeft", 960},
        {"4.1", "[configuration]\nvoltage=70\nAlarmDelay=1500\n", "AlarmDelay", 1500},
        {"5.0", "[Configuration]\nFailSafeState=0\nStickRight=2080\n", "StickRight", 2080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hardware);
        // Each case builds a new module of its hardware version before writing and reading back.
        module(c.hardware);
        ASSERT_EQ(run({"write", "config", "-i", file("in.ini", c.ini).string()}), 0) << err.str();
        EXPECT_EQ(out.str(), "Konfigurace byla úspěšně zapsána !\n");
        ASSERT_EQ(run({"read", "config"}), 0) << err.str();
        IniFile back = IniFile::fromText(out.str());
        EXPECT_EQ(back.readInt("Configuration", c.key, 0), c.value);
        EXPECT_NE(out.str().find("Konfigurace byla úspěšně vyčtena !"), std::string::npos);
    }
}

TEST_F(SwitchCommands, ProgramFileRoundTripAndWrongTag) {
    module("4.1");
    ASSERT_EQ(run({"read", "program", "-o", (dir / "first.r40").string()}), 0) << err.str();
    std::string first = slurp(dir / "first.r40");
    // 1771 = 161 rows of 11 bytes. The loop below sets byte 6 of every row, and byte 5 of row 7 is
    // set before it.
    ASSERT_EQ(first.size(), 1771u);
    first[11 * 7 + 5] = 1;                                        // cell 7
    for (std::size_t r = 0; r < 161; ++r) first[r * 11 + 6] = 60; // 60 ms steps
    file("mine.r40", first);
    ASSERT_EQ(run({"write", "program", "-i", (dir / "mine.r40").string()}), 0) << err.str();
    ASSERT_EQ(run({"read", "program", "-o", (dir / "back.r40").string()}), 0) << err.str();
    EXPECT_EQ(slurp(dir / "back.r40"), first);

    // The file read from hardware 4.1 is refused by hardware 3.1 with status 3 and the file
    // version message.
    module("3.1");
    ASSERT_EQ(run({"write", "program", "-i", (dir / "mine.r40").string()}), 3);
    EXPECT_NE(err.str().find("Neplatná verze souboru"), std::string::npos);
}

TEST_F(SwitchCommands, ChecksBeforeTheWrite) {
    module("5.0");
    // The memory copy taken before the write shows that declining the question leaves the module
    // untouched.
    const auto before = driver->module().memory();
    // Output 1 on for one 50 ms step: the relay question, declined without --yes.
    fs::path fast = file("fast.ini", "[Presets]\nTimeAxe=50\nChB1=1\nChB5=0\nChB10=0\nChB15=0\nChB20=0\n"
                                     "ChB25=0\nChB30=0\nChB35=0\nChB40=0\n");
    // Without --yes the relay question is declined, giving status 2. The same file with --yes is
    // written.
    EXPECT_EQ(run({"write", "program", "-i", fast.string()}), 2);
    EXPECT_NE(err.str().find("Opravdu zapsat?"), std::string::npos);
    EXPECT_EQ(driver->module().memory(), before);
    EXPECT_EQ(run({"write", "program", "--yes", "-i", fast.string()}), 0) << err.str();

    EXPECT_EQ(run({"write", "config", "-i", file("bad.ini", "[Configuration]\nNeutral=9\n").string()}), 3);
    EXPECT_EQ(err.str(), "Neplatné nastavení, chybí volba v některé rozbalovací nabídce !!!\n");
    // A missing input file gives 3. Asking for page 40 of a 5.0 module gives 31, and page 40 has
    // no basic block, giving 2.
    EXPECT_EQ(run({"write", "config", "-i", (dir / "absent.ini").string()}), 3);
    EXPECT_EQ(run({"read", "config", "--page", "40"}), 31);
    EXPECT_EQ(run({"read", "basic", "--page", "40"}), 2);
}

TEST_F(SwitchCommands, FailuresAfterTheModuleAnswered) {
    module("2.1"); // no program block: found only by the handshake
    // The module answers first, then the missing program block gives 2 with the page named in the
    // message.
    EXPECT_EQ(run({"read", "program"}), 2);
    EXPECT_EQ(err.str(), "txctl: program is not available for page 20\n");

    module("4.1");
    // A folder in place of the output file makes the write fail with 3, and nothing is printed on
    // stdout.
    fs::create_directories(dir / "taken.ini" / "x"); // the output cannot be written
    EXPECT_EQ(run({"read", "config", "-o", (dir / "taken.ini").string()}), 3);
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace tx

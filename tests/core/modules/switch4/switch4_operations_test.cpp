/*
 * Tests the page-40 switch write and read operations against a scripted module. Each test
 * registers replies with module.on, runs one of writeSwitchConfig, writeSwitchProgram,
 * readSwitchConfig or readSwitchProgram, and then checks the result code, the writes the driver
 * recorded, the values left in the blocks and the settings file. The fixture gives every test the
 * page-40 generation, default configuration and program blocks, and a per-process temporary
 * settings path that TearDown removes together with its folder. Tests that talk to the module call
 * hello first, so the identity query gets an answer.
 */
#include "core/modules/switch4/switch4_rules.h"
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_generation.h"
#include "core/modules/switch_common/switch_operations.h"
#include "core/modules/switch_test_support.h"
#include "core/settings/ini_file.h"

#include <filesystem>

namespace tx {
namespace {

namespace fs = std::filesystem;
using test::hexFrame;
using test::readReply;

struct Switch4Operations : test::SwitchFixture {
    const SwitchGeneration& g = *switchGeneration(40);
    BlockValues config{kSwitch4Config};
    ProgramValues program{kSwitch4Program};
    // The process id in the folder name keeps test processes that run in parallel from sharing one
    // settings file.
    fs::path settings =
        fs::temp_directory_path() / ("sw4_ops_" + std::to_string(::getpid())) / "orvak_v40.ini";

    // Answers the ":" identity query with the given hardware and firmware 3.5, so hello("4.0")
    // makes the module reply "HW4.0FW3.5\r\n".
    void hello(const std::string& hw) { module.on(":\r", "HW" + hw + "FW3.5\r\n"); }
    void TearDown() override { fs::remove_all(settings.parent_path()); }
    // Any write longer than 8 bytes counts as a data frame, while short commands such as "WRITE\r"
    // and ":\r" stay below that limit.
    bool frameSent() const {
        for (const auto& w : drv.writes)
            if (w.bytes.size() > 8) return true;
        return false;
    }
};

// On hardware 4.0 a requested voltage of 70 goes out as 55 at byte 7 of the packed block. The
// block, the view text and the settings file then all hold 55 rather than the 70 that was asked
// for.
TEST_F(Switch4Operations, VoltageSeventyOnHardware40Sends55) {
    hello("4.0");
    config.set(sw4::Voltage, 70);
    std::vector<std::uint8_t> expected = config.pack();
    expected[7] = 55;
    module.on("WRITE\r", "OK\r\n");
    module.on(hexFrame(4, 1, expected), "OKWRT\r\n");
    SwitchOperationResult r = writeSwitchConfig(session, host, g, config, settings);
    EXPECT_EQ(r.code, kResultConfigWritten);
    EXPECT_EQ(sent().back(), hexFrame(4, 1, expected));
    // The whole hex frame for this block is 67 characters long.
    EXPECT_EQ(sent().back().size(), 67u);
    EXPECT_EQ(config.get(sw4::Voltage), 55);
    EXPECT_EQ(switch4ConfigView(config).voltageText, "Flash ALARM pod 5.5 V");
    EXPECT_EQ(IniFile::load(settings).readInt("Configuration", "Voltage", 0), 55);
}

// Each reply to WRITE other than OK maps to its own result code. No data frame follows, and no
// settings file is created.
TEST_F(Switch4Operations, ReplyToWriteWithoutOkSendsNoFrameAndIsJudged) {
    struct Case {
        const char* reply;
        std::uint8_t code;
    };
    for (Case c : {Case{"ERVER\r\n", 31}, {"ERCRC\r\n", 21}, {"BUSY\r\n", 23}, {"UNKNOWNORDER\r\n", 29}}) {
        SCOPED_TRACE(c.reply);
        // The driver log, the scripted answers and their usage are cleared so that each case
        // starts from nothing and frameSent sees only its own writes.
        drv.writes.clear();
        module.answers.clear();
        module.used.clear();
        hello("4.1");
        module.on("WRITE\r", c.reply);
        SwitchOperationResult r = writeSwitchConfig(session, host, g, config, settings);
        EXPECT_EQ(r.code, c.code);
        EXPECT_FALSE(frameSent());
        EXPECT_FALSE(fs::exists(settings));
    }
}

// When nothing answers WRITE, the program write reports kResultNoReply and the configuration write
// reports kResultNotConfirmed; neither one sends a frame.
TEST_F(Switch4Operations, SilenceAfterWrite) {
    hello("4.1");
    program.setCell(1, true);
    EXPECT_EQ(writeSwitchProgram(session, host, g, program, settings, nullptr).code, kResultNoReply);
    EXPECT_EQ(writeSwitchConfig(session, host, g, config, settings).code, kResultNotConfirmed);
    EXPECT_FALSE(frameSent());
}

TEST_F(Switch4Operations, MissingSelectionWarnsAndSendsNothing) {
    // A selection field set to -1, which means no selection, makes the write return code 0 with a
    // warning before anything reaches the driver or the host.
    config.set("cbFailSafe40", -1);
    SwitchOperationResult r = writeSwitchConfig(session, host, g, config, settings);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.warning, std::string(kMissingSelectionWarning));
    EXPECT_TRUE(drv.writes.empty());
    EXPECT_TRUE(host.results.empty());

    // A program grid with no cell set is refused the same way, with its own warning.
    ProgramValues empty(kSwitch4Program);
    r = writeSwitchProgram(session, host, g, empty, settings, nullptr);
    EXPECT_EQ(r.warning, std::string(kEmptyGridWarning));
    EXPECT_TRUE(drv.writes.empty());
}

// Setting cell 160 makes the last of the 20 grid bytes 0x80, so the hex text for those bytes is 38
// zeros followed by "80". The whole frame is 59 characters long.
TEST_F(Switch4Operations, ProgramWriteFrameAndPresetsOnly) {
    hello("4.1");
    program.setCell(160, true);
    program.fields.set(sw4::TimeAxe, 500);
    const std::string frame = hexFrame(4, 0x30, program.pack());
    EXPECT_EQ(frame.size(), 59u);
    EXPECT_EQ(frame.substr(6, 40), std::string(38, '0') + "80");
    module.on("WRITE\r", "OK\r\n");
    module.on(frame, "OKWRT\r\n");
    // An existing Program=2 under Configuration has to survive, because a program write stores
    // only the Presets keys.
    fs::create_directories(settings.parent_path());
    IniFile before = IniFile::fromText("[Configuration]\nProgram=2\n");
    ASSERT_TRUE(before.save(settings));
    EXPECT_EQ(writeSwitchProgram(session, host, g, program, settings, nullptr).code, kResultPresetsWritten);
    IniFile after = IniFile::load(settings);
    EXPECT_EQ(after.readInt("Configuration", "Program", 0), 2);
    EXPECT_TRUE(after.readBool("Presets", "ChB160", false));
    EXPECT_EQ(after.readInt("Presets", "TimeAxe", 0), 500);
}

TEST_F(Switch4Operations, ReadAppliesTheImageOrNothing) {
    hello("4.1");
    std::vector<std::uint8_t> memory(95, 0);
    memory[0] = 1;     // program
    memory[7] = 72;    // voltage
    memory[12] = 200;  // alarm delay
    memory[25] = 15;   // StickLeft2 = 896
    memory[47] = 0x81; // step 1: outputs 1 and 8
    memory[67] = 20;   // 100 ms
    memory[69] = 3;    // brightness mode
    memory[71] = 9;    // PWM max 90 %
    // Both READ replies are registered at once. The first is built so that its checksum fails, and
    // the second is a valid image.
    module.on("READ\r", readReply(memory, 4, 1));
    module.on("READ\r", readReply(memory, 4));
    const BlockValues original = config;

    // A failed checksum must leave every configuration value exactly as it was; the comparison
    // with original checks this.
    SwitchOperationResult bad = readSwitchConfig(session, host, g, config);
    EXPECT_EQ(bad.code, kResultChecksum);
    EXPECT_EQ(config, original);

    EXPECT_EQ(readSwitchConfig(session, host, g, config).code, kResultConfigRead);
    EXPECT_EQ(config.get(sw4::Program), 1);
    EXPECT_EQ(config.get(sw4::Voltage), 72);
    // The alarm delay byte is multiplied by 100 on reading, so 200 becomes 20000.
    EXPECT_EQ(config.get(sw4::AlarmDelay), 20000);
    EXPECT_EQ(config.get(sw4::StickLeft2), 896);

    EXPECT_EQ(readSwitchProgram(session, host, g, program).code, kResultPresetsRead);
    EXPECT_TRUE(program.at(1, 1) && program.at(8, 1) && !program.at(2, 1));
    EXPECT_EQ(program.fields.get(sw4::TimeAxe), 100);
    EXPECT_EQ(program.fields.get(sw4::Pwm), 3);
    // PWM max is stored in tens of percent, so the byte 9 reads back as 90.
    EXPECT_EQ(program.fields.get(sw4::PwmMax), 90);
}

// An identity reporting hardware 5.0 is refused by the page-40 generation, for reading as well as
// for writing.
TEST_F(Switch4Operations, WrongHardwareIsRefused) {
    module.on(":\r", "HW5.0FW2.3\r\n");
    EXPECT_EQ(writeSwitchConfig(session, host, g, config, settings).code, kResultWrongHardware);
    EXPECT_EQ(readSwitchConfig(session, host, g, config).code, kResultWrongHardware);
}

} // namespace
} // namespace tx

/*
 * Tests the Switch6 write, read and settings operations against a scripted module behind a
 * detected cable. Each write sends "WRITE" CR, then one raw binary frame for a single block, and
 * on success stores only that block's section in the settings file. Reads send "READ" CR and
 * unpack only the part of the memory image that the pressed button names. The fixture's hello()
 * scripts the identification reply, which decides whether the hardware check passes, and memory()
 * builds a read image laid out like the module's memory.
 */
#include "core/modules/switch6/switch6_operations.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"
#include "core/modules/switch_common/program_rules.h"
#include "core/modules/switch_common/switch_settings.h"
#include "core/modules/switch_test_support.h"
#include "core/protocol/result_codes.h"
#include "core/settings/ini_file.h"

#include <filesystem>
#include <unistd.h>

namespace tx {
namespace {

namespace fs = std::filesystem;
using test::readReply;

// A raw binary data frame: header, data, CRC-8, CR.
std::string binaryFrame(std::uint8_t address, const std::vector<std::uint8_t>& data) {
    // The third header byte is the data length, so the 20 configuration bytes give a 25-byte
    // frame: 3 header bytes, 20 data bytes, the CRC and the CR.
    std::string f{char(kSwitch6TypeCode), char(address), char(data.size())};
    for (std::uint8_t b : data) f.push_back(static_cast<char>(b));
    // The CRC-8 covers the header and data bytes already in f, not the trailing CR.
    f.push_back(static_cast<char>(crc8(f)));
    return f + "\r";
}

// Each test gets fresh start values and a settings path in a per-process temporary directory, and
// TearDown removes that directory.
struct Switch6Operations : test::SwitchFixture {
    Switch6Values values;
    fs::path settings =
        fs::temp_directory_path() / ("sw6_ops_" + std::to_string(::getpid())) / "orvak_v60.ini";

    // The default "6.0" is the hardware that BASIC and EXPERT accept; other strings test the
    // refusal.
    void hello(const std::string& hw = "6.0") { module.on(":\r", "HW" + hw + "FW1.0\r\n"); }
    void TearDown() override { fs::remove_all(settings.parent_path()); }
    std::vector<std::uint8_t> memory() const {
        // Index i holds address i + 1, so the configuration sits at indices 0..19, BASIC at 31..94
        // (64 bytes from address 32), EXPERT at 95..238 (144 bytes from address 96), and index 239
        // is the reference byte.
        std::vector<std::uint8_t> m(240, 0); // addresses 1..239 and the reference byte
        for (std::size_t i = 31; i < 95; ++i) m[i] = 0x1A;
        for (std::size_t i = 95; i < 239; ++i) m[i] = 0x1B;
        return m;
    }
};

TEST_F(Switch6Operations, WritesSendRawFramesAndStoreTheirOwnSection) {
    hello();
    // One WRITE acknowledgement serves all three writes below, and each frame is acknowledged with
    // "OKWRT".
    module.on("WRITE\r", "OK\r\n");
    values.config.set(sw6::GlobalChannel, 15);
    const std::string config = binaryFrame(1, values.config.pack());
    const std::string basic = binaryFrame(32, values.basic.pack());
    const std::string expert = binaryFrame(96, packSwitch6Expert(values.expert));
    // Each frame size is the data length plus five: 20 configuration bytes at address 1, 64 BASIC
    // bytes at address 32 and 144 EXPERT bytes at address 96.
    ASSERT_EQ(config.size(), 25u);
    ASSERT_EQ(basic.size(), 69u);
    ASSERT_EQ(expert.size(), 149u);
    for (const std::string& f : {config, basic, expert}) module.on(f, "OKWRT\r\n");

    EXPECT_EQ(writeSwitch6(session, host, values.config, settings).code, kResultConfigWritten);
    // The frame is the last thing sent, so the write ends with the frame and its acknowledgement.
    EXPECT_EQ(sent().back(), config);
    IniFile ini = IniFile::load(settings);
    EXPECT_EQ(ini.readInt("Configuration", "GlobalChannel", -5), 15);
    // The sentinel -5 proves the configuration write stored no BASIC keys.
    EXPECT_EQ(ini.readInt("Presets BASIC", "Channel1", -5), -5);

    EXPECT_EQ(writeSwitch6(session, host, values.basic, settings).code, kResultConfigWritten);
    EXPECT_EQ(sent().back(), basic);
    const std::uint64_t before = now();
    EXPECT_EQ(writeSwitch6(session, host, values.expert, settings).code, kResultConfigWritten);
    EXPECT_EQ(sent().back(), expert);
    // The EXPERT write takes at least 350 ms on the fixture clock.
    EXPECT_GE(now() - before, 350u);
    ini = IniFile::load(settings);
    // The configuration section written first survives the later writes, each of which stores only
    // its own section.
    EXPECT_EQ(ini.readInt("Configuration", "GlobalChannel", -5), 15);
    EXPECT_EQ(ini.readInt("Presets BASIC", "SwitchLimit5", -5), 1250);
    EXPECT_EQ(ini.readInt("Presets EXPERT", "PwmState2", -5), 10);
    EXPECT_EQ(ini.readInt("Presets EXPERT", "Enabled2", -5), 0);
}

TEST_F(Switch6Operations, RefusedWritesSendNoFrameAndStoreNothing) {
    // Each case gives the identified hardware, the reply to WRITE, the reply to the frame, the
    // expected code, and whether the frame goes out.
    struct Case {
        const char* hw;
        const char* replyToWrite;
        const char* replyToFrame;
        std::uint8_t code;
        bool frame;
    } cases[] = {
        {"6.1", "OK\r\n", "OKWRT\r\n", kResultWrongHardware, false},
        {"6.0", "UNKNOWNORDER\r\n", "", kResultUnknownCommand, false},
        {"6.0", "ERVER\r\n", "", kResultWrongHardware, false},
        {"6.0", "ERCRC\r\n", "", kResultChecksum, false},
        {"6.0", "BUSY\r\n", "", kResultNotConfirmed, false},
        {"6.0", "OK\r\n", "ERCRC\r\n", kResultChecksum, true},
        {"6.0", "OK\r\n", "OKWR\r\n", kResultNotConfirmed, true},
    };
    const std::string frame = binaryFrame(32, values.basic.pack());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hw) + c.replyToWrite + c.replyToFrame);
        // Clears the sent bytes and the scripted answers so that each case starts from a module
        // with no history.
        drv.writes.clear();
        module.answers.clear();
        module.used.clear();
        hello(c.hw);
        module.on("WRITE\r", c.replyToWrite);
        module.on(frame, c.replyToFrame);
        EXPECT_EQ(writeSwitch6(session, host, values.basic, settings).code, c.code);
        const std::vector<std::string> s = sent();
        // The frame goes out only after an "OK" reply to WRITE on hardware 6.0, and "OKWR" without
        // the final T counts as not confirmed.
        EXPECT_EQ(std::find(s.begin(), s.end(), frame) != s.end(), c.frame);
        // No refused write creates the settings file, not even when the frame was sent and the
        // module then answered with a CRC error or a short acknowledgement.
        EXPECT_FALSE(fs::exists(settings));
    }
}

TEST_F(Switch6Operations, ConfigurationWriteNeedsEveryRequiredSelection) {
    // A value of -1 marks a list with no selection, so the write is refused with a warning before
    // anything is sent, and no result reaches the host.
    values.config.set("cbInicBlik60", -1);
    const SwitchOperationResult r = writeSwitch6(session, host, values.config, settings);
    EXPECT_EQ(r.warning, std::string(kMissingSelectionWarning));
    EXPECT_TRUE(drv.writes.empty());
    EXPECT_TRUE(host.results.empty());
}

TEST_F(Switch6Operations, ReadBranchesByButton) {
    std::vector<std::uint8_t> m = memory();
    // Index i is address i + 1, so these lines set addresses 2, 16 and 32.
    m[1] = 1;                                                      // EXPERT
    m[15] = 1;                                                     // global switch on
    m[31] = 12;                                                    // BASIC output 1 on channel 12
    const std::vector<std::uint8_t> row1 = {3, 4, 100, 150, 2, 5}; // output 3, "ON/OFF"
    // Index 95 is the first EXPERT row, at address 96.
    std::copy(row1.begin(), row1.end(), m.begin() + 95);
    hello("6.1"); // the configuration read takes any hardware
    module.on("READ\r", readReply(m, 3), 100);
    Switch6ReadTargets targets{&values.config, &values.basic, &values.expert};

    const std::uint64_t before = now();
    // The configuration read succeeds on 6.1 and takes at least 350 ms.
    EXPECT_EQ(Switch6ReadOperation(session, host, kReadConfigButton, targets), kResultConfigRead);
    EXPECT_GE(now() - before, 350u);
    EXPECT_EQ(values.config.get(sw6::TypeOfConfig), 1);
    EXPECT_EQ(values.config.get(sw6::GlobalOn), 1);
    // With TypeOfConfig 1, the BASIC tab is hidden.
    EXPECT_FALSE(switch6ConfigView(values.config).basicTabVisible);

    // BASIC and EXPERT need hardware "6.0".
    const Switch6Values start;
    EXPECT_EQ(Switch6ReadOperation(session, host, kReadBasicButton, targets), kResultWrongHardware);
    // A refused read leaves the target block as it started.
    EXPECT_EQ(values.basic, start.basic);
    // The button decides, also when one block stands for every target.
    BlockValues basic = values.basic;
    EXPECT_EQ(Switch6ReadOperation(session, host, kReadBasicButton, {&basic, &basic, &basic}),
              kResultWrongHardware);

    // The module now identifies as 6.0, so BASIC and EXPERT reads pass the hardware check.
    module.answers.erase(":\r");
    hello();
    EXPECT_EQ(Switch6ReadOperation(session, host, kReadBasicButton, targets), kResultPresetsRead);
    // The channel byte 12 reads back as field value 11.
    EXPECT_EQ(values.basic.get(basicField(1, BasicColumn::Channel)), 11);
    EXPECT_EQ(Switch6ReadOperation(session, host, kReadExpertButton, targets), kResultPresetsRead);
    // The output byte 3 reads back as field value 2, while the PWM byte 2 comes back unchanged.
    EXPECT_EQ(values.expert.get(expertField(1, ExpertColumn::Output)), 2);
    EXPECT_EQ(values.expert.get(expertField(1, ExpertColumn::Pwm)), 2);
    // Row 2 holds only the EXPERT fill bytes, and its Enabled field reads as 0.
    EXPECT_EQ(values.expert.get(expertField(2, ExpertColumn::Enabled)), 0);
    // A button the operation does not know returns kResultNone.
    EXPECT_EQ(Switch6ReadOperation(session, host, "btnSomethingElse", targets), kResultNone);
}

TEST_F(Switch6Operations, FailedReadsChangeNothing) {
    // The cases break the reply in three ways: a checksum off by one, an unknown-command reply,
    // and a 40-byte image too short to reach the EXPERT table.
    struct Case {
        std::string reply;
        std::uint8_t code;
    } cases[] = {
        {readReply(memory(), 3, 1), kResultChecksum},
        {"UNKNOWNORDER\r\n", kResultUnknownCommand},
        {readReply(std::vector<std::uint8_t>(40, 0), 3), kResultNoReply}, // ends before the tables
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        module.answers.clear();
        module.used.clear();
        hello();
        module.on("READ\r", c.reply, 100);
        Switch6Values v;
        // A non-start value in row 5 shows whether a failed read touched the block.
        v.expert.set(expertField(5, ExpertColumn::Enabled), 1);
        const Switch6Values before = v;
        Switch6ReadTargets targets{&v.config, &v.basic, &v.expert};
        EXPECT_EQ(Switch6ReadOperation(session, host, kReadExpertButton, targets), c.code);
        EXPECT_EQ(v.expert, before.expert);
    }
}

TEST_F(Switch6Operations, SettingsFillThePageAndRoundTrip) {
    // An absent file: the defaults of the settings file, which differ from the start values.
    Switch6Values loaded;
    // An absent file yields each key's default. For example, row 5's BASIC channel loads as 0, and
    // EXPERT rows 2 and 9 load interval 1 and PWM 1.
    loadSwitch6Settings(settings, loaded);
    EXPECT_EQ(loaded.config.get("cbInicializace60"), 1);
    EXPECT_EQ(loaded.config.get("cbPWMout60"), 1);
    EXPECT_EQ(loaded.basic.get(basicField(5, BasicColumn::Channel)), 0);
    EXPECT_EQ(loaded.expert.get(expertField(2, ExpertColumn::Interval)), 1);
    EXPECT_EQ(loaded.expert.get(expertField(9, ExpertColumn::Pwm)), 1);

    // A key for a list the row's output does not hold: no selection.
    fs::create_directories(settings.parent_path());
    IniFile ini;
    ini.writeInt("Presets EXPERT", "InputExpert4", 6);
    // PwmState4 = 8 is outside the list that row 4's output holds, so it loads as -1, no
    // selection.
    ini.writeInt("Presets EXPERT", "PwmState4", 8);
    ini.writeInt("Presets EXPERT", "Enabled4", 1);
    // Booleans: any non-zero integer is on, a negative one too.
    ini.writeInt("Presets EXPERT", "Enabled5", -1);
    ini.writeInt("Configuration", "GlobalOn", -1);
    ASSERT_TRUE(ini.save(settings));
    loadSwitch6Settings(settings, loaded);
    EXPECT_EQ(loaded.expert.get(expertField(4, ExpertColumn::Pwm)), -1);
    EXPECT_EQ(loaded.expert.get(expertField(4, ExpertColumn::Enabled)), 1);
    EXPECT_EQ(loaded.expert.get(expertField(5, ExpertColumn::Enabled)), 1);
    EXPECT_EQ(loaded.config.get(sw6::GlobalOn), 1);

    // Stored blocks come back as they were, and a second round trip changes nothing.
    loaded.basic.set(basicField(2, BasicColumn::PwmOrFlash), 1);
    loaded.config.set(sw6::GlobalOn, 1);
    for (const BlockValues* b : {&loaded.config, &loaded.basic, &loaded.expert})
        ASSERT_FALSE(storeSwitchSettings(settings, *b));
    const std::string first = IniFile::load(settings).text();
    Switch6Values again;
    loadSwitch6Settings(settings, again);
    EXPECT_EQ(again.config, loaded.config);
    EXPECT_EQ(again.basic, loaded.basic);
    EXPECT_EQ(again.expert, loaded.expert);
    for (const BlockValues* b : {&again.config, &again.basic, &again.expert})
        ASSERT_FALSE(storeSwitchSettings(settings, *b));
    // Storing what was loaded gives identical text, so a load followed by a store changes nothing
    // in this file.
    EXPECT_EQ(IniFile::load(settings).text(), first);
}

} // namespace
} // namespace tx

/*
 * Runs writeSoundConfig and readSoundConfig against the scripted module of SwitchFixture. Each
 * module.on pairs a string the code is expected to send with the reply the module gives to it.
 * drv.writes records everything that was sent. hello scripts the reply to the ":" handshake, which
 * carries the hardware version. The tests cover the voltage cap on hardware 2.0, how each write
 * reply becomes a result code, a missing selection, the read outcomes and the refusal of hardware
 * other than 2.x.
 */
#include "core/modules/sound/sound_operations.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_test_support.h"
#include "core/protocol/result_codes.h"
#include "core/settings/ini_file.h"

#include <filesystem>

namespace tx {
namespace {

namespace fs = std::filesystem;
using test::hexFrame;
using test::readReply;

struct SoundOperations : test::SwitchFixture {
    BlockValues config{kSoundConfig};
    // The settings file goes into a folder named with the process id; TearDown removes that
    // folder.
    fs::path settings =
        fs::temp_directory_path() / ("sound_ops_" + std::to_string(::getpid())) / "halvo_v20.ini";

    void hello(const std::string& hw) { module.on(":\r", "HW" + hw + "FW2.3\r\n"); }
    void TearDown() override { fs::remove_all(settings.parent_path()); }
    // Anything longer than 8 bytes counts as a data frame, since commands such as ":\r", "WRITE\r"
    // and "READ\r" are shorter.
    bool frameSent() const {
        for (const auto& w : drv.writes)
            if (w.bytes.size() > 8) return true;
        return false;
    }
};

TEST_F(SoundOperations, WriteOnHardware20SendsAtMost55) {
    for (const char* hw : {"2.0", "2.1"}) {
        SCOPED_TRACE(hw);
        // The recorded writes and the module script are cleared on each pass, so the second
        // hardware version does not see replies left over from the first.
        drv.writes.clear();
        module.answers.clear();
        module.used.clear();
        hello(hw);
        config.set(snd::Voltage, 60);
        std::vector<std::uint8_t> expected = config.pack();
        // On hardware 2.0 a voltage of 60 must go out as 55; on 2.1 it goes out unchanged.
        expected[7] = std::string(hw) == "2.0" ? 55 : 60;
        module.on("WRITE\r", "OK\r\n");
        module.on(hexFrame(2, 1, expected), "OKWRT\r\n");
        SwitchOperationResult r = writeSoundConfig(session, host, config, settings);
        EXPECT_EQ(r.code, kResultConfigWritten);
        EXPECT_EQ(sent().back(), hexFrame(2, 1, expected));
        // 91 characters is 2 × 41 + 9, the same relation the switch3 frames show: 12 bytes give 33
        // characters and 23 bytes give 55.
        EXPECT_EQ(sent().back().size(), 91u);
        // The capped value is also written back into config and into the settings file, not only
        // into the frame.
        EXPECT_EQ(config.get(snd::Voltage), expected[7]);
        EXPECT_EQ(IniFile::load(settings).readInt("Configuration", "Voltage", 0), expected[7]);
    }
}

TEST_F(SoundOperations, WriteVerdicts) {
    struct Case {
        const char* first;
        const char* second;
        std::uint8_t code;
        bool frame;
    };
    // Each case gives (reply to WRITE, reply to the frame, expected code, whether a frame goes
    // out). A refusal of WRITE itself sends no frame; after OK, the reply to the frame decides the
    // code, and any reply not listed becomes 23.
    const Case cases[] = {{"ERVER\r\n", nullptr, 31, false},
                          {"UNKNOWNORDER\r\n", nullptr, 29, false},
                          {"OK\r\n", "ERCRC\r\n", 21, true},
                          {"OK\r\n", "ERVER\r\n", 31, true},
                          {"OK\r\n", "GARBAGE\r\n", 23, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + std::string(c.second ? c.second : ""));
        drv.writes.clear();
        module.answers.clear();
        module.used.clear();
        hello("2.2");
        module.on("WRITE\r", c.first);
        if (c.second) module.on(hexFrame(2, 1, config.pack()), c.second);
        EXPECT_EQ(writeSoundConfig(session, host, config, settings).code, c.code);
        EXPECT_EQ(frameSent(), c.frame);
        // None of these failures may create the settings file.
        EXPECT_FALSE(fs::exists(settings));
    }
}

TEST_F(SoundOperations, MissingSelectionWarnsAndLeavesTheCableAlone) {
    config.set("cbReverse20_0", -1);
    // The open count is taken before the call, so the test can show the cable was never opened.
    const int opens = drv.opens;
    SwitchOperationResult r = writeSoundConfig(session, host, config, settings);
    // Code 0 together with the warning means the write was stopped before any traffic: nothing is
    // sent, nothing is opened and the host receives no result.
    EXPECT_EQ(r.code, 0);
    ASSERT_TRUE(r.warning);
    EXPECT_EQ(*r.warning, "Neplatné nastavení, chybí volba v některé rozbalovací nabídce !!!");
    EXPECT_TRUE(drv.writes.empty());
    EXPECT_EQ(drv.opens, opens);
    EXPECT_TRUE(host.results.empty());
}

TEST_F(SoundOperations, ReadTakesTheRecordOrLeavesTheValues) {
    std::vector<std::uint8_t> memory = BlockValues(kSoundConfig).pack();
    memory[0] = 2;     // mode "Pouze efekty"
    memory[11] = 4;    // the separator
    memory[15] = 0x80; // RadioButton1
    // 95 bytes: the start record, then 0xFF filler.
    memory.resize(95, 0xFF);
    struct Case {
        std::string reply;
        std::uint8_t code;
    };
    // Only 40 bytes, one short of the 41-byte record, so it must count as no reply.
    const std::vector<std::uint8_t> shortImage(memory.begin(), memory.begin() + 40);
    // The variant with the trailing 1 must be answered with kResultChecksum; a bare "READ\r" reply
    // gives kResultNoReply.
    const Case cases[] = {{readReply(memory, 4), kResultConfigRead},
                          {readReply(memory, 4, 1), kResultChecksum},
                          {"READ\r", kResultNoReply},
                          {"READ\rUNKNOWNORDER\r\n", kResultUnknownCommand},
                          {readReply(shortImage, 4), kResultNoReply}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.substr(0, 20));
        module.answers.clear();
        module.used.clear();
        hello("2.1");
        module.on("READ\r", c.reply);
        BlockValues v(kSoundConfig);
        EXPECT_EQ(readSoundConfig(session, host, v).code, c.code);
        if (c.code == kResultConfigRead) {
            EXPECT_EQ(v.get(snd::Mode), 2);
            EXPECT_EQ(v.get(snd::TypeOfGas), 1);
            EXPECT_EQ(v.get(snd::Loop1), 1);
        } else {
            // On any failed read the values must be exactly the start values, so a failure never
            // half-fills them.
            EXPECT_EQ(v, BlockValues(kSoundConfig));
        }
    }
}

TEST_F(SoundOperations, OtherHardwareIsRefused) {
    hello("4.1");
    EXPECT_EQ(readSoundConfig(session, host, config).code, kResultWrongHardware);
    EXPECT_EQ(writeSoundConfig(session, host, config, settings).code, kResultWrongHardware);
    // The refusal comes before any frame is sent, for reads and for writes alike.
    EXPECT_FALSE(frameSent());
}

} // namespace
} // namespace tx

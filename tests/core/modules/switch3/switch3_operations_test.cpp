/*
 * Runs writeSwitchConfig, writeSwitchProgram, readSwitchConfig and readSwitchProgram for the
 * switch generation looked up as 30, over SwitchFixture's scripted module. The tests check the
 * order and timing of what is sent, the frame lengths, the firmware floor for reads, and how a
 * read image becomes config and program values.
 */
#include "core/modules/switch3/switch3_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_generation.h"
#include "core/modules/switch_common/switch_operations.h"
#include "core/modules/switch_test_support.h"

namespace tx {
namespace {

using test::hexFrame;
using test::readReply;

struct Switch3Operations : test::SwitchFixture {
    // The lookup is dereferenced without a check, so the fixture needs generation 30 to exist.
    const SwitchGeneration& g = *switchGeneration(30);
    BlockValues config{kSwitch3Config};
    ProgramValues program{kSwitch3Program};
};

TEST_F(Switch3Operations, FrameFollowsWriteAfter100msWithoutOk) {
    module.on(":\r", "HW3.1FW6.3\r\n");
    const std::string frame = hexFrame(3, 1, config.pack());
    ASSERT_EQ(frame.size(), 33u);
    // The module gives no reply to "WRITE"; the frame still has to follow.
    module.on(frame, "OKW\r\n"); // the module says nothing to "WRITE"
    EXPECT_EQ(writeSwitchConfig(session, host, g, config, {}).code, kResultConfigWritten);
    ASSERT_GE(drv.writes.size(), 2u);
    const auto& w = drv.writes;
    EXPECT_EQ(w[w.size() - 2].bytes, "WRITE\r");
    EXPECT_EQ(w.back().bytes, frame);
    // The frame must follow "WRITE" by at least 100 ms on the fixture's clock.
    EXPECT_GE(w.back().timeMs - w[w.size() - 2].timeMs, 100u);

    program.setCell(80, true);
    const std::string programFrame = hexFrame(3, 0x30, program.pack());
    ASSERT_EQ(programFrame.size(), 55u);
    // A 6-character header followed by two hex digits per byte puts byte 19 at offset 44; it must
    // read "08", which is output 4 of step 20 set by cell 80.
    EXPECT_EQ(programFrame.substr(6 + 38, 2), "08");
    module.on(programFrame, "ERC\r\n");
    EXPECT_EQ(writeSwitchProgram(session, host, g, program, {}, nullptr).code, kResultChecksum);
}

TEST_F(Switch3Operations, ReadNeedsFirmware50) {
    module.on(":\r", "HW3.1FW4.9\r\n");
    EXPECT_EQ(readSwitchConfig(session, host, g, config).code, kResultOldSwitchFirmware);
    // With firmware 4.9 the refusal comes before any READ is sent.
    for (const auto& w : drv.writes) EXPECT_NE(w.bytes, "READ\r");
}

TEST_F(Switch3Operations, ReadDecodesWithThreeTrailerPairs) {
    module.on(":\r", "HW3.0FW6.0\r\n");
    std::vector<std::uint8_t> memory(95, 0);
    memory[0] = 5;
    memory[2] = 2;     // fail-safe HOLD (address 3)
    memory[47] = 0x09; // step 1: outputs 1 and 4
    memory[69] = 2;    // one-loop byte 2 reads as "Free"
    module.on("READ\r", readReply(memory, 3));
    // READ is scripted twice, once for the config read and once for the program read.
    module.on("READ\r", readReply(memory, 3));
    EXPECT_EQ(readSwitchConfig(session, host, g, config).code, kResultConfigRead);
    EXPECT_EQ(config.get(sw3::Program), 5);
    EXPECT_EQ(config.get("cbFailSafe30"), 2);
    // OneLoop is set to 1 first, so the read must clear it for byte 2 to count as "Free".
    program.fields.set(sw3::OneLoop, 1);
    EXPECT_EQ(readSwitchProgram(session, host, g, program).code, kResultPresetsRead);
    EXPECT_TRUE(program.at(1, 1) && program.at(4, 1) && !program.at(2, 1));
    EXPECT_EQ(program.fields.get(sw3::OneLoop), 0);
}

} // namespace
} // namespace tx

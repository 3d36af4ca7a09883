/*
 * Tests page-50 switch operations against a scripted module. Configuration write replies must
 * start with "#" to count as confirmed. A program write first asks the relay-speed question
 * through the callback, and it sends nothing when the answer is no.
 */
#include "core/modules/switch5/switch5_rules.h"
#include "core/modules/switch5/switch5_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_generation.h"
#include "core/modules/switch_common/switch_operations.h"
#include "core/modules/switch_test_support.h"

namespace tx {
namespace {

using test::hexFrame;

struct Switch5Operations : test::SwitchFixture {
    const SwitchGeneration& g = *switchGeneration(50);
    BlockValues config{kSwitch5Config};
    ProgramValues program{kSwitch5Program};
};

TEST_F(Switch5Operations, ConfigurationRepliesCarryAHash) {
    module.on(":\r", "HW5.0FW2.3\r\n");
    const std::string frame = hexFrame(5, 1, config.pack());
    // The 10-byte configuration block gives a hex frame of 29 characters.
    ASSERT_EQ(frame.size(), 29u);
    module.on(frame, "#OKWRT\r\n");
    EXPECT_EQ(writeSwitchConfig(session, host, g, config, {}).code, kResultConfigWritten);
    // The frame's answer is erased and registered again, so the same frame now gets the reply
    // without the hash.
    module.answers.erase(frame);
    module.on(frame, "OKWRT\r\n"); // without the hash the write is not confirmed
    EXPECT_EQ(writeSwitchConfig(session, host, g, config, {}).code, kResultNotConfirmed);
}

TEST_F(Switch5Operations, RelayQuestion) {
    module.on(":\r", "HW5.0FW2.3\r\n");
    program.fields.set(sw5::TimeAxe, 100);
    program.setCell(9, true); // output 1 on for one step of 100 ms
    std::vector<std::string> asked;
    auto decline = [&](std::string_view q) {
        asked.emplace_back(q);
        return false;
    };
    // Declining gives code 0, no warning and the declined flag. The question is asked exactly
    // once, and nothing reaches the driver or the host.
    SwitchOperationResult r = writeSwitchProgram(session, host, g, program, {}, decline);
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.warning);
    EXPECT_TRUE(r.declined);
    EXPECT_EQ(asked, std::vector<std::string>{std::string(kRelaySpeedQuestion)});
    EXPECT_TRUE(drv.writes.empty());
    EXPECT_TRUE(host.results.empty());

    const std::string frame = hexFrame(5, 0x30, program.pack());
    module.on(frame, "OKWRT\r\n");
    auto accept = [](std::string_view) { return true; };
    EXPECT_EQ(writeSwitchProgram(session, host, g, program, {}, accept).code, kResultPresetsWritten);
    // After accepting, the program frame is the last thing written to the driver.
    EXPECT_EQ(drv.writes.back().bytes, frame);
}

} // namespace
} // namespace tx

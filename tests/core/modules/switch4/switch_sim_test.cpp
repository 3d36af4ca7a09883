/*
 * Runs write-then-read round trips through a simulated module. SimDriver runs on a VirtualClock
 * and sits under D2xxUnit and Session, so the operations go through the real protocol path.
 * detectCable must return Unlock before any operation is tried. For each generation and hardware
 * pair, the configuration and program that were written must read back equal, and the
 * configuration must still read the same after the program write. A checksum fault switched on in
 * the simulator makes the read fail without changing any value.
 */
#include "core/link/d2xx_unit.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_generation.h"
#include "core/modules/switch_common/switch_operations.h"
#include "core/protocol/recording_host.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "sim/sim_driver.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

// Every keyed field one step away from its start value, so that a lost byte shows.
void change(BlockValues& v) {
    // A combo steps to its next index and wraps at maximum + 1. Any other field moves one step up,
    // or one step down when it already sits at its maximum; for example start 5, maximum 10, step
    // 1 gives 6.
    const auto fields = v.table().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (!f.hasControl()) continue;
        int next =
            f.isCombo() ? (f.start + 1) % (f.maximum + 1) : f.start + (f.start < f.maximum ? 1 : -1) * f.step;
        // Thresholds travel in steps of 32 µs.
        if (f.wire == Wire::ThresholdLow) next = f.start - 32;
        // The two threshold fields override the step rule and move in opposite directions.
        if (f.wire == Wire::ThresholdHigh) next = f.start + 32;
        v.set(static_cast<int>(i), next);
    }
}

TEST(SwitchOperationsOnSimulator, WriteThenReadGivesTheSameValues) {
    struct Case {
        int page;
        const char* hardware;
        const char* firmware;
    };
    for (Case c : {Case{30, "3.1", "6.3"}, {40, "4.0", "3.0"}, {40, "4.1", "3.5"}, {50, "5.0", "2.3"}}) {
        SCOPED_TRACE(c.hardware);
        VirtualClock clock;
        SimConfig config;
        config.module.hardware = c.hardware;
        config.module.firmware = c.firmware;
        SimDriver driver(clock, config);
        D2xxUnit unit(driver);
        Session session(unit);
        test::RecordingHost host;
        host.page = c.page;
        ASSERT_TRUE(session.detectCable().lock == LockDecision::Unlock);
        const SwitchGeneration& g = *switchGeneration(c.page);

        BlockValues written(g.config);
        change(written);
        ASSERT_EQ(writeSwitchConfig(session, host, g, written, {}).code, kResultConfigWritten);
        BlockValues read(g.config);
        ASSERT_EQ(readSwitchConfig(session, host, g, read).code, kResultConfigRead);
        EXPECT_EQ(read, written);

        ProgramValues program(g.program);
        // Setting every third cell, starting at cell 1, gives an uneven on/off pattern across the
        // whole grid.
        for (int cell = 1; cell <= g.program.cellCount(); cell += 3) program.setCell(cell, true);
        change(program.fields);
        // Answering yes to every question means no confirmation the program write asks for can
        // stop it.
        auto yes = [](std::string_view) { return true; };
        ASSERT_EQ(writeSwitchProgram(session, host, g, program, {}, yes).code, kResultPresetsWritten);
        ProgramValues programRead(g.program);
        ASSERT_EQ(readSwitchProgram(session, host, g, programRead).code, kResultPresetsRead);
        EXPECT_EQ(programRead, program);
        // The configuration survived the program write.
        ASSERT_EQ(readSwitchConfig(session, host, g, read).code, kResultConfigRead);
        EXPECT_EQ(read, written);
    }
}

TEST(SwitchOperationsOnSimulator, ChecksumFaultLeavesTheValues) {
    VirtualClock clock;
    SimConfig config;
    config.module.hardware = "4.1";
    // With badChecksum switched on, the simulated reply fails its checksum check.
    config.faults.badChecksum = true;
    SimDriver driver(clock, config);
    D2xxUnit unit(driver);
    Session session(unit);
    test::RecordingHost host;
    ASSERT_TRUE(session.detectCable().lock == LockDecision::Unlock);
    const SwitchGeneration& g = *switchGeneration(40);
    BlockValues values(g.config);
    change(values);
    const BlockValues before = values;
    EXPECT_EQ(readSwitchConfig(session, host, g, values).code, kResultChecksum);
    EXPECT_EQ(values, before);
}

} // namespace
} // namespace tx

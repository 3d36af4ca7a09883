/*
 * Runs the sound operations end to end on SimDriver for hardware 2.0, 2.1 and 2.2, each with its
 * own clock, driver, session and host. A fresh module must read back as the start values. A
 * written set of values must then read back the same, with the voltage capped at 55 on hardware
 * 2.0.
 */
#include "core/link/d2xx_unit.h"
#include "core/modules/sound/sound_operations.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/protocol/recording_host.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "sim/sim_driver.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

TEST(SoundOperationsOnSimulator, FactoryRecordThenWriteThenRead) {
    for (const char* hw : {"2.0", "2.1", "2.2"}) {
        SCOPED_TRACE(hw);
        VirtualClock clock;
        SimConfig sim;
        sim.module.hardware = hw;
        SimDriver driver(clock, sim);
        D2xxUnit unit(driver);
        Session session(unit);
        test::RecordingHost host;
        host.page = 20;
        ASSERT_TRUE(session.detectCable().lock == LockDecision::Unlock);

        // A fresh module holds the editor's start values.
        BlockValues factory(kSoundConfig);
        // Mode 4 is set first, so the equality check shows that the read really replaced the
        // values.
        factory.set(snd::Mode, 4);
        ASSERT_EQ(readSoundConfig(session, host, factory).code, kResultConfigRead);
        EXPECT_EQ(factory, BlockValues(kSoundConfig));

        BlockValues written(kSoundConfig);
        written.set(snd::Mode, 2);
        written.set(snd::Voltage, 60);
        written.set(snd::VoltageGuard, 1);
        written.set(snd::AlarmDelay, 15000);
        written.set(snd::MinSpeed, 40);
        written.set(snd::StickLeft1, 896);
        written.set(snd::StickRight2, 2112);
        written.set("cbReverse20_1", 1);
        for (int k : {1, 8, 9, 16}) written.set(snd::Loop1 + k - 1, 1);
        // An empty path is passed for the settings file here.
        ASSERT_EQ(writeSoundConfig(session, host, written, {}).code, kResultConfigWritten);
        BlockValues read(kSoundConfig);
        ASSERT_EQ(readSoundConfig(session, host, read).code, kResultConfigRead);
        // This equality holds even on 2.0 because writeSoundConfig also lowers the voltage in
        // `written` to the value it sent.
        EXPECT_EQ(read, written);
        EXPECT_EQ(read.get(snd::Voltage), std::string(hw) == "2.0" ? 55 : 60);
    }
}

} // namespace
} // namespace tx

#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/link/clock.h"
#include "core/link/d2xx_unit.h"
#include "core/protocol/recording_host.h"
#include "core/protocol/session.h"
#include "sim/sim_driver.h"

namespace tx::test {

// A session on the in-process virtual cable with one simulated module of `Hardware` behind it,
// on the virtual clock; the cable is detected before each test and the host serves `Page`.
template <const char* Hardware, int Page> struct SimSessionFixture : ::testing::Test {
    VirtualClock clock;
    SimConfig config = [] {
        SimConfig c;
        c.module.hardware = Hardware;
        return c;
    }();
    SimDriver driver{clock, config};
    D2xxUnit unit{driver};
    Session session{unit};
    RecordingHost host;

    void SetUp() override {
        host.page = Page;
        ASSERT_TRUE(session.detectCable().lock == LockDecision::Unlock);
    }
};

} // namespace tx::test

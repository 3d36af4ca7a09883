#pragma once

#include <gtest/gtest.h>

#include "core/protocol/module_script.h"
#include "core/protocol/recording_host.h"
#include "core/protocol/session.h"

namespace tx::test {

// A session on a scripted cable with one TX_BRIDGE device and a scripted module behind it.
struct ProtocolFixture : ::testing::Test {
    ScriptedDriver drv;
    D2xxUnit unit{drv};
    Session session{unit};
    ModuleScript module;
    RecordingHost host;

    void SetUp() override {
        drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
        module.attach(drv);
    }
    // Opens the cable directly, for exchanges tested outside the operation frame.
    void open() { ASSERT_EQ(unit.openByDescription("TX_BRIDGE v2.0"), FT_OK); }
    std::uint64_t now() { return drv.virtualClock.nowMs(); }
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& w : drv.writes) out.push_back(w.bytes);
        return out;
    }
};

} // namespace tx::test

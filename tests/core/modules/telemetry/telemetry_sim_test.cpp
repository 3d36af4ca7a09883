/*
 * Runs the telemetry operations against the simulated module for hardware 1.0 on page 10, with
 * time taken from a simulated clock. One test writes records and reads them back, and the other
 * collects live ADC readings and checks their formatting and spacing.
 */
#include "core/modules/sim_session_fixture.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/telemetry/telemetry_adc.h"
#include "core/modules/telemetry/telemetry_operations.h"
#include "core/modules/telemetry/telemetry_tables.h"
#include "core/protocol/result_codes.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

// The hardware string is a template argument of the fixture, so it needs this static array.
constexpr char kTelemetryHardware[] = "1.0";

struct TelemetryOnSimulator : test::SimSessionFixture<kTelemetryHardware, 10> {};

TEST_F(TelemetryOnSimulator, WriteThenReadGivesTheSameRecord) {
    // Two records, the second with a CR byte in the middle of its frame.
    for (int altitude : {3000, 13}) {
        SCOPED_TRACE(altitude);
        BlockValues written(kTelemetryConfig);
        written.set(tm10::Protocol, 1);
        written.set(tm10::IntTemp, 0);
        written.set(tm10::Average, 6);
        written.set(tm10::UseDefAltitude, 1);
        written.set(tm10::DefAltitude, altitude);
        // An empty settings path is passed here.
        ASSERT_EQ(writeTelemetryConfig(session, host, written, {}).code, kResultConfigWritten);
        BlockValues read(kTelemetryConfig);
        ASSERT_EQ(readTelemetryConfig(session, host, read).code, kResultConfigRead);
        EXPECT_EQ(read, written);
        EXPECT_EQ(read.pack(), written.pack());
    }
}

TEST_F(TelemetryOnSimulator, LiveReadingsArriveAndLookLikeMeasurements) {
    std::vector<AdcFields> seen;
    std::vector<std::uint64_t> at;
    // Each reading is stamped with the simulated time to check the cycle spacing below.
    auto sink = [&](const AdcFields& f) {
        seen.push_back(f);
        at.push_back(clock.nowMs());
    };
    EXPECT_EQ(runLiveAdc(session, host, sink, 5), kResultNone);
    ASSERT_EQ(seen.size(), 5u);
    const AdcView v = adcView(seen.back(), false);
    EXPECT_EQ(v.voltage.substr(v.voltage.size() - 2), " V");
    EXPECT_NE(v.voltage.find('.'), std::string::npos);
    EXPECT_NE(v.pressure.find(" hPa"), std::string::npos);
    // A wait of 100 ms and an exchange that ends as soon as the reply is whole.
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], kAdcCycleDelayMs);
        // Each gap must be the cycle delay plus less than 30 ms of exchange time.
        EXPECT_LT(at[i] - at[i - 1], kAdcCycleDelayMs + 30);
    }
    EXPECT_TRUE(host.results.empty());
}

} // namespace
} // namespace tx

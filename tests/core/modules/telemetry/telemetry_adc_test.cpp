/*
 * Tests the telemetry ADC reading: parsing one "READADC" reply into six text fields, showing those
 * fields as voltage, current, temperature and pressure or altitude, and the live loop that repeats
 * the read. The loop ends when the host asks it to stop, when a count runs out, or when a fault
 * ends it. StoppingHost and the sink share a reading counter, so the loop's stop check follows how
 * many readings were delivered.
 */
#include "core/modules/switch_test_support.h"
#include "core/modules/telemetry/telemetry_adc.h"

namespace tx {
namespace {

// The reply holds six numeric fields, each followed by CR and "OK", then CR LF.
const char* const kGood = "612\rOK1196\rOK530\rOK186\rOK2350\rOK98530\rOK\r\n";

TEST(TelemetryAdcReply, ParsesAsATable) {
    // Each case gives the reply, the expected code, and whether the loop must stop.
    struct Case {
        std::string reply;
        std::uint8_t code;
        bool stop;
    };
    const Case cases[] = {
        {kGood, 0, false},
        {std::string("READADC\r") + kGood, 0, false},
        {"", kResultNoReply, true},
        {"READADC\r", kResultNoReply, true},
        {"READADC\rUNKNOWNORDER\r\n", kResultUnknownCommand, true},
        {"garbage\r\n", kResultNoReply, false},
        {"612\rOK1196\rOK530\rOK", kResultNoReply, false},                             // three fields only
        {"612\rOK11x6\rOK530\rOK186\rOK2350\rOK98530\rOK\r\n", kResultNoReply, false}, // not a number
        {"OKOKOKOKOKOK", kResultNoReply, false},                                       // empty fields
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const AdcParse p = parseAdcReply(c.reply);
        EXPECT_EQ(p.code, c.code);
        EXPECT_EQ(p.stop, c.stop);
    }
    const AdcParse p = parseAdcReply(kGood);
    // The fields come out in order, without the "OK" separators.
    EXPECT_EQ(p.fields.field, (std::array<std::string, 6>{"612", "1196", "530", "186", "2350", "98530"}));
}

TEST(TelemetryAdcReply, ShowsTheFieldsWithTheirDecimalPoints) {
    struct Case {
        const char* volts;
        const char* amps;
        const char* voltage;
        const char* current;
    };
    // Voltage gets a decimal point before the last two digits, so "1234" becomes 12.34 V and "7"
    // is padded to 0.07 V.
    const Case cases[] = {{"345", "186", "3.45 V", "1.86 A"},
                          {"1234", "1234", "12.34 V", "1.234 A"},
                          {"7", "5", "0.07 V", "0.05 A"}};
    for (const Case& c : cases) {
        AdcFields f;
        f.field = {"612", c.volts, "530", c.amps, "2350", "98530"};
        const AdcView v = adcView(f, false);
        EXPECT_EQ(v.voltage, c.voltage);
        EXPECT_EQ(v.current, c.current);
        EXPECT_EQ(v.rawVoltage, "612");
        EXPECT_EQ(v.rawCurrent, "530");
        // Field 4 shows as temperature, 2350 as 23.50, and field 5 as pressure, 98530 as 985.30
        // hPa.
        EXPECT_EQ(v.temperature, "23.50 °C");
        EXPECT_EQ(v.pressure, "985.30 hPa");
    }
    AdcFields f;
    f.field = {"0", "0", "0", "0", "2350", "98530"};
    // With the second argument true, the temperature slot shows an altitude derived from the
    // pressure field: 98530 gives 235.223 m and 89876 gives 999.528 m.
    EXPECT_EQ(adcView(f, true).temperature, "235.223 m");
    f.field[5] = "89876";
    EXPECT_EQ(adcView(f, true).temperature, "999.528 m");
    f.field[5] = "0";
    EXPECT_EQ(adcView(f, true).temperature, "0.000 m");
    // A zero pressure gives 0.000 m and the pressure text "0. hPa".
    EXPECT_EQ(adcView(f, true).pressure, "0. hPa");
}

// A host whose stop request comes after a given number of readings.
struct StoppingHost final : OperationHost {
    std::size_t stopAfter = 0;
    std::size_t readings = 0;
    std::vector<std::uint8_t> shown;
    void SetOperationControlsEnabled(bool) override {}
    void versionsChanged(const VersionOutcome&) override {}
    void ShowResult(const ResultMessage& m) override { shown.push_back(m.code); }
    int currentPage() const override { return 10; }
    // Stop is requested once the sink has counted stopAfter readings, so a stopAfter of 0 stops at
    // the first check.
    bool stopRequested() override { return readings >= stopAfter; }
};

struct LiveAdc : test::SwitchFixture {
    StoppingHost stopping;
    std::vector<AdcFields> seen;
    // Each delivered reading is kept and counted on the host.
    AdcSink sink = [this](const AdcFields& f) {
        seen.push_back(f);
        ++stopping.readings;
    };
    void SetUp() override {
        test::SwitchFixture::SetUp();
        module.on(":\r", "HW1.0FW1.0\r\n");
    }
};

TEST_F(LiveAdc, ReadsEveryHundredMillisecondsUntilStopped) {
    module.on("READADC\r", kGood, 5);
    stopping.stopAfter = 3;
    // After three readings the host asks to stop, and the loop returns kResultNone.
    EXPECT_EQ(runLiveAdc(session, stopping, sink), kResultNone);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(stopping.shown.empty()); // a stop without a fault shows nothing
    const auto times = drv.writes;
    std::vector<std::uint64_t> reads;
    for (const auto& w : times)
        if (w.bytes == "READADC\r") reads.push_back(w.timeMs);
    ASSERT_EQ(reads.size(), 3u);
    // Successive READADC writes are at least kAdcCycleDelayMs apart.
    EXPECT_GE(reads[1] - reads[0], kAdcCycleDelayMs);
    // The reply itself and the quiet gap that ends it, not a whole read window.
    EXPECT_LT(reads[1] - reads[0], kAdcCycleDelayMs + 60 + session.transport().quietGapMs());
}

TEST_F(LiveAdc, FaultsEndTheLoopOrAreRemembered) {
    // A garbled reply is remembered as 22 while the reading goes on; silence ends it.
    module.on("READADC\r", kGood);
    // The four answers are served in order, one per read.
    module.on("READADC\r", "noise\r\n");
    module.on("READADC\r", kGood);
    module.on("READADC\r", "");
    stopping.stopAfter = 100;
    // The noise is shown once as NoReply and the reading goes on, and then the silent fourth
    // answer ends the loop with NoReply after two readings.
    EXPECT_EQ(runLiveAdc(session, stopping, sink), kResultNoReply);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(stopping.shown, std::vector<std::uint8_t>{kResultNoReply});

    module.answers.erase("READADC\r");
    module.on("READADC\r", "UNKNOWNORDER\r\n");
    seen.clear();
    // An unknown command ends the loop at once, with no reading.
    EXPECT_EQ(runLiveAdc(session, stopping, sink), kResultUnknownCommand);
    EXPECT_TRUE(seen.empty());

    // A reading with a count ends by itself, without a last wait.
    module.answers.erase("READADC\r");
    module.on("READADC\r", kGood);
    // With a count of 2 the loop ends after two readings, although the host, at stopAfter 100,
    // never asks to stop.
    EXPECT_EQ(runLiveAdc(session, stopping, sink, 2), kResultNone);
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
} // namespace tx

/*
 * Checks the page-50 tables and rules without a module. It covers packing and unpacking of the
 * configuration block, the rule that enables the fail-safe state control, the program step bytes
 * and the step-time floor, the effects, the relay-speed check, and loading defaults from INI text
 * and storing them again.
 */
#include "core/modules/switch5/switch5_rules.h"
#include "core/modules/switch5/switch5_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_generation.h"
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

TEST(Switch5Config, PacksConstantAndFiller) {
    BlockValues c(kSwitch5Config);
    c.set(sw5::StickLeft, 1376);
    c.set(sw5::StickRight, 1664);
    EXPECT_EQ(c.pack(), (std::vector<std::uint8_t>{0, 1, 1, 1, 0x1A, 0, 2, 0, 0, 1}));
    std::vector<std::uint8_t> image = {9, 0, 2, 0, 9, 1, 3, 1, 15, 15};
    // Bytes 0 and 4 of the image are 9, yet the packed block below still holds 0 and 0x1A at those
    // places, so unpack ignores those two bytes.
    ASSERT_TRUE(c.unpack(image));
    EXPECT_EQ(c.get("cbInicializace50"), 0);
    EXPECT_EQ(c.get(sw5::FailSafe), 2);
    EXPECT_EQ(c.get(sw5::FailSafeState), 0);
    EXPECT_EQ(c.get("cbReverse50"), 1);
    EXPECT_EQ(c.get(sw5::StickLeft), 896);
    EXPECT_EQ(c.get(sw5::StickRight), 2112);
    EXPECT_EQ(c.pack()[0], 0);
    EXPECT_EQ(c.pack()[4], 0x1A);
}

TEST(Switch5Editor, FailSafeStateRule) {
    struct Case {
        int failSafe;
        std::optional<std::string_view> firmware;
        bool enabled;
    };
    // In these cases the state control is enabled only for FailSafe 1, and with FailSafe 1 it is
    // turned off only by firmware "2.1". A missing firmware counts as enabled.
    const Case cases[] = {
        {1, std::nullopt, true}, {0, std::nullopt, false}, {2, std::nullopt, false}, {1, "2.2", true},
        {1, "2.3", true},        {1, "2.1", false},        {0, "2.3", false},
    };
    for (const Case& k : cases) {
        BlockValues c(kSwitch5Config);
        c.set(sw5::FailSafe, k.failSafe);
        EXPECT_EQ(switch5ConfigView(c, k.firmware).failSafeStateEnabled, k.enabled)
            << k.failSafe << " " << k.firmware.value_or("-");
    }
}

TEST(Switch5Program, StepBytesAndDurationFloor) {
    ProgramValues p(kSwitch5Program);
    // There are two cells per step and output n uses bit n − 1 of the step's byte. So cell 1 sets
    // byte 0 to 0x01, and cell 40 sets byte 19 to 0x02.
    p.setCell(40, true); // output 2 in step 20
    p.setCell(1, true);
    auto bytes = p.pack();
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[19], 0x02);
    // A requested step of 25 ms is raised to the floor of 50 ms.
    p.fields.set(sw5::TimeAxe, 25);
    EXPECT_EQ(p.fields.get(sw5::TimeAxe), 50);
}

TEST(Switch5Effects, SecondEffectHoldsAtTheFieldMinimum) {
    // Effect index 2 asks for 25 ms steps. Applying it holds TimeAxe at 50, and the grid
    // alternates between output 1 in step 10 and output 2 in step 11.
    auto e = applyEffect(switch5Effects(), "50 / 0 -  0 / 50", 2);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->stepMs, 25);
    ProgramValues p(kSwitch5Program);
    applyEffectResult(*e, p);
    EXPECT_EQ(p.fields.get(sw5::TimeAxe), 50);
    EXPECT_EQ(p.fields.get(sw5::OnOff), 3);
    EXPECT_TRUE(p.at(1, 10) && !p.at(2, 10) && p.at(2, 11) && !p.at(1, 11));
}

ProgramValues relayProgram(int stepMs, std::vector<int> cells) {
    ProgramValues p(kSwitch5Program);
    p.fields.set(sw5::TimeAxe, stepMs);
    for (int c : cells) p.setCell(c, true);
    return p;
}

// The cell for an output in step s is 2 × (s − 1) + output, so output 1 in step 5 is cell 9.
std::vector<int> outputSteps(int output, int from, int to) {
    std::vector<int> cells;
    for (int s = from; s <= to; ++s) cells.push_back(2 * (s - 1) + output);
    return cells;
}

TEST(Switch5RelayCheck, Cases) {
    struct Case {
        const char* name;
        ProgramValues program;
        bool tooFast;
        int out1Off, out1On;
    };
    std::vector<int> allOn = outputSteps(1, 1, 20);
    auto both = outputSteps(2, 1, 20);
    allOn.insert(allOn.end(), both.begin(), both.end());
    // An output flagged too fast stays on for at most 200 ms in one stretch, as with one step of
    // 100 ms or two steps of 100 ms. On-times of 250 ms and 500 ms pass. When there is no off gap
    // to measure, shortestOff is 9999.
    std::vector<Case> cases = {
        {"one step on", relayProgram(100, {2 * 4 + 1}), true, 9999, 100},
        {"always off", relayProgram(50, {}), false, 9999, 0},
        {"always on", relayProgram(50, allOn), false, 9999, 0},
        {"square 10/10 at 50 ms", relayProgram(50, outputSteps(1, 1, 10)), false, 9999, 500},
        {"square 10/10 at 50 ms, late half", relayProgram(50, outputSteps(1, 11, 20)), false, 500, 0},
        {"five on at 50 ms", relayProgram(50, outputSteps(1, 3, 7)), false, 9999, 250},
        {"two on at 100 ms", relayProgram(100, outputSteps(1, 3, 4)), true, 9999, 200},
    };
    for (const Case& c : cases) {
        RelayCheck r = relaySpeedCheck(c.program);
        EXPECT_EQ(r.tooFast, c.tooFast) << c.name;
        EXPECT_EQ(r.outputs[0].shortestOff, c.out1Off) << c.name;
        EXPECT_EQ(r.outputs[0].longestOn, c.out1On) << c.name;
    }
}

TEST(Switch5RelayCheck, SecondOutputCountsToo) {
    // Output 2 on for two steps of 50 ms gives 100 ms, which is flagged even though output 1 is
    // never on.
    ProgramValues p = relayProgram(50, outputSteps(2, 5, 6)); // output 2 on for 100 ms
    RelayCheck r = relaySpeedCheck(p);
    EXPECT_TRUE(r.tooFast);
    EXPECT_EQ(r.outputs[1].longestOn, 100);
    EXPECT_EQ(r.outputs[0].longestOn, 0);
}

TEST(Switch5Settings, DefaultsAndRoundTrip) {
    BlockValues c(kSwitch5Config);
    ProgramValues p(kSwitch5Program);
    IniFile empty;
    // An empty INI gives the defaults: CalStick 1, FailSafeState 1, every fifth cell on and a 100
    // ms step.
    c.load(empty);
    p.load(empty);
    EXPECT_EQ(c.get(sw5::CalStick), 1);
    EXPECT_EQ(c.get(sw5::FailSafeState), 1);
    for (int n = 1; n <= 40; ++n) EXPECT_EQ(p.cell(n), n % 5 == 0) << n;
    EXPECT_EQ(p.fields.get(sw5::TimeAxe), 100);

    c.set(sw5::FailSafeState, 0);
    c.set(sw5::StickRight, 2000);
    p.setCell(1, true);
    p.fields.set(sw5::OnOff, 9);
    IniFile ini;
    c.store(ini);
    p.store(ini);
    // Both blocks are reread from the stored text rather than from the same object, so the round
    // trip goes through the text format.
    IniFile reread = IniFile::fromText(ini.text());
    BlockValues cBack(kSwitch5Config);
    ProgramValues pBack(kSwitch5Program);
    cBack.load(reread);
    pBack.load(reread);
    EXPECT_EQ(cBack, c);
    EXPECT_EQ(pBack, p);
    // The constant field has no key, so nothing named "Constant" is written.
    EXPECT_EQ(ini.text().find("Constant"), std::string::npos);
}

} // namespace
} // namespace tx

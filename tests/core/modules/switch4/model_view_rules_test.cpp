/*
 * Checks the model-view rules that tie a module generation's check-box groups to indicator lamps,
 * their tri-state preview states and their colours. `group` finds a group by generation and
 * check-box name. `litBy` switches on a single output of eight and collects the lamps that
 * `previewIndicatorState` reports as on, so each table row can list the exact lamps per output.
 * Other tests cover several cases: unticked groups and short output vectors yield nullopt, which
 * leaves a lamp as it is; the car group follows its own check box and blinks some lamps; captions
 * are fixed; and a brightness colour pair dims some indicators' lit colour.
 */
#include "core/modules/switch_common/model_view_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace tx {
namespace {

using Names = std::set<std::string>;

// Searches only the groups of the given generation. Throwing `out_of_range` with the check-box
// name makes a misspelt case fail with that name shown.
const ViewGroup& group(int generation, std::string_view checkBox) {
    for (const ViewGroup& g : modelViewGroups(generation))
        if (g.checkBox == checkBox) return g;
    throw std::out_of_range(std::string(checkBox));
}

// The indicators of a ticked group that light when only output `output` of eight is on.
Names litBy(const ViewGroup& g, int output) {
    // Outputs are numbered from 1, so output 3 sets index 2; `output` must lie in 1..8.
    std::vector<bool> outputs(8, false);
    outputs[std::size_t(output - 1)] = true;
    Names lit;
    for (const ViewIndicator& i : g.indicators)
        if (previewIndicatorState(g, i, true, outputs) == true) lit.insert(std::string(i.name));
    return lit;
}

TEST(ModelViewRules, EachOutputDrivesItsIndicators) {
    struct Case {
        int generation;
        std::string_view checkBox;
        std::map<int, Names> lit; // output → indicators; outputs not listed light nothing
    };
    // Generation 4 groups are driven by all eight outputs with one or two lamps each, generation 3
    // groups only by outputs 1..4, and the car group by none.
    const Case cases[] = {
        {4,
         "CheckBox1",
         {{1, {"aeroLED1"}},
          {2, {"aeroLED2"}},
          {3, {"aeroLED3"}},
          {4, {"aeroLED4"}},
          {5, {"aeroLED5"}},
          {6, {"aeroLED6"}},
          {7, {"aeroLED7"}},
          {8, {"aeroLED8"}}}},
        {4,
         "CheckBox2",
         {{1, {"qcLED1", "qcLED5"}},
          {2, {"qcLED2", "qcLED6"}},
          {3, {"qcLED3", "qcLED7"}},
          {4, {"qcLED4", "qcLED8"}},
          {5, {"qcLED9", "qcLED13"}},
          {6, {"qcLED10", "qcLED14"}},
          {7, {"qcLED11", "qcLED15"}},
          {8, {"qcLED12", "qcLED16"}}}},
        {4,
         "CheckBox3",
         {{1, {"lodLED1"}},
          {2, {"lodLED2"}},
          {3, {"lodLED3"}},
          {4, {"lodLED4"}},
          {5, {"lodLED5"}},
          {6, {"lodLED6"}},
          {7, {"lodLED7"}},
          {8, {"lodLED8"}}}},
        {4, "chbCar", {}},
        {3, "CheckBox1", {{1, {"hhALed13"}}, {2, {"hhALed14"}}, {3, {"hhALed15"}}, {4, {"hhALed16"}}}},
        {3,
         "CheckBox2",
         {{1, {"hhALed1", "hhALed2", "hhALed3"}},
          {2, {"hhALed4", "hhALed5", "hhALed6"}},
          {3, {"hhALed7", "hhALed8", "hhALed9"}},
          {4, {"hhALed10", "hhALed11", "hhALed12"}}}},
        {3,
         "CheckBox4",
         {{1, {"hhALed17", "hhALed24"}},
          {2, {"hhALed18", "hhALed23"}},
          {3, {"hhALed19", "hhALed22"}},
          {4, {"hhALed20", "hhALed21"}}}},
        {3, "CheckBox3", {{1, {"hhALed25"}}, {2, {"hhALed26"}}, {3, {"hhALed27"}}, {4, {"hhALed28"}}}},
    };
    for (const Case& c : cases) {
        const ViewGroup& g = group(c.generation, c.checkBox);
        for (int output = 1; output <= 8; ++output) {
            SCOPED_TRACE(testing::Message() << c.generation << ' ' << c.checkBox << " output " << output);
            const auto it = c.lit.find(output);
            // A missing map entry means the output must light nothing in this group.
            EXPECT_EQ(litBy(g, output), it == c.lit.end() ? Names{} : it->second);
        }
    }
    // Generation 5 has no view groups at all.
    EXPECT_TRUE(modelViewGroups(5).empty());
}

TEST(ModelViewRules, UntickedGroupsFreezeAndTheCarFollowsItsCheckBox) {
    const ViewGroup& boat = group(4, "CheckBox3");
    const std::vector<bool> all(8, true);
    // A ticked group follows the output vector: lit when all outputs are on, off when all are off,
    // and nullopt when unticked.
    EXPECT_EQ(previewIndicatorState(boat, boat.indicators[0], true, all), true);
    EXPECT_EQ(previewIndicatorState(boat, boat.indicators[0], true, std::vector<bool>(8, false)), false);
    EXPECT_EQ(previewIndicatorState(boat, boat.indicators[0], false, all), std::nullopt);
    // An unticked ordinary group gives no check-box state either.
    EXPECT_EQ(checkBoxIndicatorState(boat, false), std::nullopt);
    // A step of four outputs (generation 3) leaves the lamps of outputs 5..8 as they are.
    EXPECT_EQ(previewIndicatorState(boat, boat.indicators[7], true, std::vector<bool>(4, true)),
              std::nullopt);
    // Lamps that no output drives keep their state.
    const ViewGroup& aero3 = group(3, "CheckBox1");
    EXPECT_EQ(previewIndicatorState(aero3, aero3.indicators[4], true, all), std::nullopt);

    // Car lamps ignore the outputs entirely, even when ticked with every output on.
    const ViewGroup& car = group(4, "chbCar");
    for (const ViewIndicator& i : car.indicators)
        EXPECT_EQ(previewIndicatorState(car, i, true, all), std::nullopt);
    // Instead they take the check box's own state directly.
    EXPECT_EQ(checkBoxIndicatorState(car, true), true);
    EXPECT_EQ(checkBoxIndicatorState(car, false), false);
    Names blinking;
    for (const ViewIndicator& i : car.indicators)
        if (i.blinkMs == 400) blinking.insert(std::string(i.name));
    EXPECT_EQ(blinking, (Names{"carLED3", "carLED4", "carLED11", "carLED12"}));

    EXPECT_EQ(simulationCaption(true), "simulace povolena");
    EXPECT_EQ(simulationCaption(false), "simulace zakázána");
    // Output labels number from 1, matching the output loop above.
    EXPECT_EQ(outputLabel(8), "Výstup 8");
}

TEST(ModelViewRules, BrightnessDimsOnlyOutputsOneAndTwo) {
    const Rgb red = kLampRed;
    // With `kLedBlue` as the brightness colour the lamp keeps its full colour, while white drops
    // it to a flat grey of 70.
    EXPECT_EQ(dimmedLampColour(red, kLedBlue), red);
    EXPECT_EQ(dimmedLampColour(red, Rgb{255, 255, 255}), (Rgb{70, 70, 70}));
    // A colour between the two gives a red channel strictly between 70 and the full value, so
    // dimming is graded.
    const Rgb half = dimmedLampColour(red, Rgb{162, 162, 255});
    EXPECT_LT(half.r, red.r);
    EXPECT_GT(half.r, 70);

    const ViewGroup& aero = group(4, "CheckBox1");
    const LedColours dim{{162, 162, 255}, {0, 0, 255}};
    // Indicator 0 is dimmed by the first colour of the pair, indicator 1 keeps its lit colour
    // here, and indicator 4 stays undimmed even under white.
    EXPECT_EQ(indicatorColour(aero.indicators[0], dim), dimmedLampColour(aero.indicators[0].lit, dim.first));
    EXPECT_EQ(indicatorColour(aero.indicators[1], dim), aero.indicators[1].lit);
    EXPECT_EQ(indicatorColour(aero.indicators[4], LedColours{{255, 255, 255}, {255, 255, 255}}),
              aero.indicators[4].lit);
    // With no colour pair, no indicator is dimmed.
    EXPECT_EQ(indicatorColour(aero.indicators[0], std::nullopt), aero.indicators[0].lit);
}

} // namespace
} // namespace tx

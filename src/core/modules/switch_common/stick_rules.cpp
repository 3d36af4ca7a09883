/*
 * Turns the calibration and neutral combo choices into the state of a page's threshold track bars.
 * stickView gives what is enabled and visible and the highlighted neutral band.
 * neutralChosenByUser gives the warning and the new thresholds for a choice the user made. The
 * remaining functions give the bar hint text and the context-menu start value.
 */
#include "core/modules/switch_common/stick_rules.h"

#include "core/modules/switch_common/field_table.h"

#include <algorithm>

namespace tx {

StickView stickView(int calibration, int neutral) {
    // The row index is the neutral choice, and row 0 highlights no band (0..0).
    static constexpr int bands[4][2] = {{0, 0}, {1472, 1536}, {1456, 1552}, {1440, 1568}};
    StickView v{};
    v.thresholdsEnabled = calibration == 1;
    // The sliders also show when calibration is off but a neutral band is chosen, even though the
    // track bars are then disabled.
    v.slidersVisible = calibration == 1 || neutral != 0;
    // A choice outside 0..3 keeps the value-initialised band 0..0.
    if (neutral >= 0 && neutral <= 3) {
        v.neutralFrom = bands[neutral][0];
        v.neutralTo = bands[neutral][1];
    }
    return v;
}

NeutralChoice neutralChosenByUser(int neutral) {
    static constexpr int moves[4][2] = {{0, 0}, {1404, 1604}, {1354, 1654}, {1304, 1704}};
    NeutralChoice c;
    // Choice 0 only warns and moves no bar, and choices outside 0..3 give neither a warning nor a
    // move.
    if (neutral == 0) c.warning = std::string(kAutoNeutralWarning);
    if (neutral >= 1 && neutral <= 3) {
        // Each table value is clamped into its own bar's range before it is returned.
        c.lower = std::clamp(moves[neutral][0], kLowerThresholdMin, kLowerThresholdMax);
        c.upper = std::clamp(moves[neutral][1], kUpperThresholdMin, kUpperThresholdMax);
    }
    return c;
}

std::string thresholdHint(int position) {
    return "Nastavení meze kniplu pro stav Zapnuto - " + std::to_string(position) + "us";
}

int thresholdStartValue(bool lower) {
    return lower ? kLowerThresholdStart : kUpperThresholdStart;
}

} // namespace tx

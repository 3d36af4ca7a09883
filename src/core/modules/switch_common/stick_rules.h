#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tx {

// What the calibration and neutral combos decide for the threshold track bars of one page.
struct StickView {
    bool thresholdsEnabled; // the threshold track bars and their scale labels
    bool slidersVisible;    // the sliders (thumbs) of the threshold track bars
    int neutralFrom;        // selected band of the neutral indicator bars, µs (0..0 for none)
    int neutralTo;
};
StickView stickView(int calibration, int neutral);

// The user picked neutral band `neutral` (not a change from code): the warning to show, if any,
// and where the threshold bars move, already clamped into their ranges.
struct NeutralChoice {
    std::optional<std::string> warning;
    std::optional<int> lower, upper;
};
NeutralChoice neutralChosenByUser(int neutral);

inline constexpr std::string_view kAutoNeutralWarning =
    "POZOR! Automatický neutrál je vhodný pouze pro ovládací prvky, které mají svojí výchozí polohu "
    "ve středové poloze.";
inline constexpr std::string_view kSetStartValueMenuItem = "Nastavit výchozí hodnotu";

// Hint of a threshold track bar at `position`.
std::string thresholdHint(int position);
// Start value that the context-menu item gives a lower or an upper threshold bar.
int thresholdStartValue(bool lower);

} // namespace tx

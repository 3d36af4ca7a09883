#pragma once

#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

enum class EffectKind {
    Cells,     // the listed cells
    Halves,    // the lower half of the outputs in steps 1..10, the upper half in steps 11..20
    Random,    // every cell on with probability 1/3
    Separator, // the "-" item: chooses nothing
};

// One built-in effect of a program page.
struct Effect {
    std::string_view name;
    EffectKind kind;
    std::span<const int> cells; // check-box numbers, for EffectKind::Cells
    int stepMs;
    int startStopMode;
};

inline constexpr std::string_view kEffectsPlaceholder = "Předvolené efekty ...";

// The effects drop-down: its items and the selected index (−1 for none). It starts showing the
// placeholder in front of the effects.
struct EffectsCombo {
    std::vector<std::string> items;
    int index = -1;
    std::string text() const;
};
EffectsCombo makeEffectsCombo(std::span<const Effect> effects);

// Opening the list drops the placeholder so that only the effects are offered.
void effectsDropDown(EffectsCombo& combo);
// Closing the list without a usable choice brings the placeholder back.
void effectsCloseUp(EffectsCombo& combo);
// Shows the placeholder (the grid was changed by other means than an effect).
void showEffectsPlaceholder(EffectsCombo& combo);
// After a program file was saved: the placeholder comes back unless the shown text holds a ".".
void effectsAfterSave(EffectsCombo& combo);
// After a program file was opened: no selection, then the close-up rule.
void effectsAfterOpen(EffectsCombo& combo);

// What choosing the shown text does to the program: the whole grid, the step duration and the
// start/stop mode. Nothing for the placeholder, the separator or an unknown text.
struct EffectResult {
    std::vector<bool> cells;
    int stepMs;
    int startStopMode;
};
std::optional<EffectResult> applyEffect(std::span<const Effect> effects, std::string_view text, int outputs,
                                        std::mt19937& random);
// As above with a freshly seeded random source, so every random choice gives a new pattern.
std::optional<EffectResult> applyEffect(std::span<const Effect> effects, std::string_view text, int outputs);

} // namespace tx

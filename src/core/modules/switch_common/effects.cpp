/*
 * Keeps the effects drop-down's placeholder item in step with the list being opened, closed, saved
 * or loaded, and turns a chosen effect name into a whole program grid. makeEffectsCombo puts the
 * placeholder at index 0. The event functions remove or restore it, recognising it by a "..." in
 * item 0. applyEffect looks up the shown text among the effects and fills outputs × kProgramSteps
 * cells.
 */
#include "core/modules/switch_common/effects.h"

#include "core/modules/switch_common/program_values.h"

namespace tx {

std::string EffectsCombo::text() const {
    if (index < 0 || index >= static_cast<int>(items.size())) return {};
    return items[static_cast<std::size_t>(index)];
}

EffectsCombo makeEffectsCombo(std::span<const Effect> effects) {
    EffectsCombo c;
    c.items.emplace_back(kEffectsPlaceholder);
    for (const Effect& e : effects) c.items.emplace_back(e.name);
    c.index = 0;
    return c;
}

static bool itemZeroIsPlaceholder(const EffectsCombo& c) {
    return !c.items.empty() && c.items.front().find("...") != std::string::npos;
}

void effectsDropDown(EffectsCombo& c) {
    // The placeholder is dropped only when it is both shown and first; the index becomes −1
    // because every remaining item moves down one place.
    if (c.text().find("...") != std::string::npos && itemZeroIsPlaceholder(c)) {
        c.items.erase(c.items.begin());
        c.index = -1;
    }
}

void effectsCloseUp(EffectsCombo& c) {
    std::string t = c.text();
    // A real effect stays selected. An empty text (no selection) or the separator brings the
    // placeholder back at index 0, without adding a second copy.
    if (!t.empty() && t != "-") return;
    if (!itemZeroIsPlaceholder(c)) c.items.insert(c.items.begin(), std::string(kEffectsPlaceholder));
    c.index = 0;
}

void showEffectsPlaceholder(EffectsCombo& c) {
    if (c.text() == kEffectsPlaceholder) return;
    // A placeholder already at the top is reused rather than listed twice.
    if (!itemZeroIsPlaceholder(c)) c.items.insert(c.items.begin(), std::string(kEffectsPlaceholder));
    c.index = 0;
}

void effectsAfterSave(EffectsCombo& c) {
    if (c.text().find('.') == std::string::npos) showEffectsPlaceholder(c);
}

void effectsAfterOpen(EffectsCombo& c) {
    c.index = -1;
    effectsCloseUp(c);
}

std::optional<EffectResult> applyEffect(std::span<const Effect> effects, std::string_view text, int outputs,
                                        std::mt19937& random) {
    if (text.find("...") != std::string_view::npos || text == "-") return std::nullopt;
    for (const Effect& e : effects) {
        if (e.name != text || e.kind == EffectKind::Separator) continue;
        const int count = outputs * kProgramSteps;
        EffectResult r{std::vector<bool>(static_cast<std::size_t>(count), false), e.stepMs, e.startStopMode};
        switch (e.kind) {
        case EffectKind::Cells:
            for (int c : e.cells)
                if (c >= 1 && c <= count) r.cells[static_cast<std::size_t>(c - 1)] = true;
            break;
        case EffectKind::Halves:
            for (int c = 1; c <= count; ++c) {
                // Cells run step by step, with `outputs` cells per step. With 4 outputs, cell 6 is
                // output 2 in step 2 and is lit because both halves agree. Cell 7 is output 3 in
                // step 2 and stays dark.
                int output = (c - 1) % outputs + 1, step = (c - 1) / outputs + 1;
                r.cells[static_cast<std::size_t>(c - 1)] = (output <= outputs / 2) == (step <= 10);
            }
            break;
        case EffectKind::Random: {
            std::uniform_int_distribution<int> third(0, 2);
            for (int c = 0; c < count; ++c) r.cells[static_cast<std::size_t>(c)] = third(random) == 0;
            break;
        }
        case EffectKind::Separator:
            break;
        }
        return r;
    }
    return std::nullopt;
}

std::optional<EffectResult> applyEffect(std::span<const Effect> effects, std::string_view text, int outputs) {
    std::random_device seed;
    std::mt19937 random(seed());
    return applyEffect(effects, text, outputs, random);
}

} // namespace tx

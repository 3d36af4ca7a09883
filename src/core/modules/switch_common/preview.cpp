/*
 * Turns a program grid into the preview's per-step indicator states, steps the preview counter,
 * and works out the whitened-blue colours of outputs 1 and 2. PreviewTimer holds the 0-based step
 * that previewLeds reads as column step + 1. autoBrightness follows the counter and
 * stickBrightness follows the stick simulator position. brightnessView says which parts of the
 * page a brightness mode enables.
 */
#include "core/modules/switch_common/preview.h"

#include "core/modules/switch_common/program_values.h"

namespace tx {

void PreviewTimer::tick(bool oneLoop) {
    if (!running_) return;
    // At step 19 (kProgramSteps - 1) the counter wraps to 0, so it only runs 0..19.
    step_ = step_ >= kProgramSteps - 1 ? 0 : step_ + 1;
    // The stop comes after the wrap, so a one-loop run halts with step 0 showing and restarts from
    // the first column.
    if (step_ == 0 && oneLoop) running_ = false;
}

void PreviewTimer::oneLoopChanged(int oneLoop) {
    // Values other than 0 and 1 leave both the counter and the running flag as they are.
    if (oneLoop == 1) {
        running_ = false;
        step_ = 0;
    } else if (oneLoop == 0) {
        running_ = true;
    }
}

std::vector<bool> previewLeds(const ProgramValues& program, int step) {
    std::vector<bool> leds;
    // The counter is 0-based and ProgramValues::at is 1-based, so counter 0 reads column 1; index
    // out - 1 of the result is output out.
    for (int out = 1; out <= program.table().outputs; ++out) leds.push_back(program.at(out, step + 1));
    return leds;
}

static Rgb whitened(int level) {
    auto v = static_cast<std::uint8_t>(level);
    return {v, v, 255};
}

std::optional<LedColours> autoBrightness(int mode, int step) {
    if (mode != 1 && mode != 2) return std::nullopt;
    // v runs down and back up over the 20 steps: step 0 gives 9, step 9 gives 0, step 10 gives 0
    // and step 19 gives 9; level 18 * v is 162 (dimmest) at step 0 and 0 (full blue) at step 9.
    int v = step <= 9 ? 9 - step : step - 10;
    Rgb first = whitened(18 * v);
    // In mode 1 output 2 moves against output 1 (step 0: 162 - 162 = 0, full), while in mode 2
    // both indicators match.
    return LedColours{first, mode == 1 ? whitened(162 - 18 * v) : first};
}

LedColours stickBrightness(int mode, int p, LedColours current) {
    const int m = kStickSimulatorMax, mid = m / 2;
    switch (mode) {
    case 3:
        // Position 0 whitens both indicators to 160, and position 160 gives 0, full blue.
        return {whitened(m - p), whitened(m - p)};
    case 4:
        // Each half of the travel dims only its own indicator, and the other keeps its colour from
        // `current`; at the middle (80) both are set to 0, full.
        if (p <= mid) current.first = whitened(160 - 2 * p);
        if (p >= mid) current.second = whitened(160 - 2 * (m - p));
        return current;
    case 5: {
        // Full blue at both ends and dimmest in the middle: position 0 gives 0, 80 gives 160 and
        // 160 gives 0.
        Rgb c = whitened(p <= mid ? 2 * p : 2 * (160 - p));
        return {c, c};
    }
    default:
        return current;
    }
}

BrightnessView brightnessView(int mode) {
    BrightnessView v{};
    v.panelsShaded = mode >= 1 && mode <= 5;
    v.limitsEnabled = mode >= 3 && mode <= 5;
    if (mode == 3)
        v.simulatorPosition = 0;
    else if (mode == 4 || mode == 5)
        v.simulatorPosition = kStickSimulatorMax / 2;
    // Modes outside 3..5 leave simulatorPosition empty, so entering them does not move the
    // simulator.
    v.ledsPlainBlue = mode == 0;
    return v;
}

} // namespace tx

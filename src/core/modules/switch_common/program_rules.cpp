/*
 * Small rules for the program page's controls: the power-on hint, the section labels for each
 * start/stop mode, the texts that follow the step duration, the whole-grid buttons and the
 * one-loop combo.
 */
#include "core/modules/switch_common/program_rules.h"

namespace tx {

std::optional<std::string> startStopHint(int mode) {
    if (mode == 0) return std::string(kPowerOnHint);
    return std::nullopt;
}

SectionLabels sectionLabels8(int mode) {
    SectionLabels s;
    // Mode 9 gives each output pair its own section, while the other enabled modes pair the labels
    // two by two.
    s.enabled = mode == 4 || mode == 5 || mode == 6 || mode == 9;
    if (mode == 9)
        s.texts = {"Sekce 1", "Sekce 2", "Sekce 3", "Sekce 4"};
    else
        s.texts = {"Sekce 1", "Sekce 1", "Sekce 2", "Sekce 2"};
    return s;
}

SectionLabels sectionLabels4(int mode) {
    return {mode == 4 || mode == 5 || mode == 6, {"Sekce 1", "Sekce 2"}};
}

StepDurationTexts stepDurationTexts(int d) {
    auto n = [](int v) { return std::to_string(v); };
    // The marks sit at 5, 10, 15 and 20 columns; e.g. D = 100 gives 500, 1000, 1500 and 2000 ms.
    return {"Časová osa - " + n(d) + " ms / sloupec",
            {"[---------- " + n(5 * d) + " ms ----------,", ",---------- " + n(10 * d) + " ms ----------,",
             ",---------- " + n(15 * d) + " ms ----------,", ",---------- " + n(20 * d) + " ms ---------]"}};
}

void applyGridTag(std::vector<bool>& cells, int tag) {
    // Tag 3 inverts, and any other nonzero tag (2 as well) sets every cell.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = tag == 3 ? !cells[i] : tag != 0;
}

OneLoopView oneLoopView(int startStopMode, int oneLoop) {
    // Outside mode 5 the view reads 0 whatever oneLoop holds, and the caller's own value is left
    // untouched.
    if (startStopMode != 5) return {false, 0};
    return {true, oneLoop};
}

} // namespace tx

#pragma once

#include "core/modules/switch_common/program_rules.h"
#include "core/modules/switch_common/stick_rules.h"

namespace tx {

class BlockValues;
class ProgramValues;

struct Switch3ConfigView {
    bool cornerSpeedEnabled;     // cbCornerSpeed30: program 1 ("Corner")
    bool turnSignalDelayEnabled; // cbProdlevaSmerovkyTime30: program 2 ("Směrovky")
    StickView stick;
};
Switch3ConfigView switch3ConfigView(const BlockValues& config);

struct Switch3ProgramView {
    SectionLabels sections; // the two labels beside outputs 1–2 and 3–4
    OneLoopView oneLoop;    // cbOneLoop30
    StepDurationTexts duration;
};
Switch3ProgramView switch3ProgramView(const ProgramValues& program);

} // namespace tx

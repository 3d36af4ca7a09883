/*
 * Maps generation-3 switch values to view state: program 1 enables corner speed and program 2 the
 * turn-signal delay, while a program's on/off mode drives its section labels and one-loop view.
 */
#include "core/modules/switch3/switch3_rules.h"

#include "core/modules/switch3/switch3_tables.h"
#include "core/modules/switch_common/block_values.h"

namespace tx {

Switch3ConfigView switch3ConfigView(const BlockValues& c) {
    const int program = c.get(sw3::Program);
    return {program == 1, program == 2, stickView(c.get(sw3::CalStick), c.get(sw3::Neutral))};
}

Switch3ProgramView switch3ProgramView(const ProgramValues& p) {
    const int mode = p.fields.get(sw3::OnOff);
    return {sectionLabels4(mode), oneLoopView(mode, p.fields.get(sw3::OneLoop)),
            stepDurationTexts(p.fields.get(sw3::TimeAxe))};
}

} // namespace tx

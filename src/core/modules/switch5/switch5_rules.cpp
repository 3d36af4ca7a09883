/*
 * Derives the generation-5 page state from block values, and checks how fast a program would
 * switch the relays before it is written.
 */
#include "core/modules/switch5/switch5_rules.h"

#include "core/modules/switch5/switch5_tables.h"
#include "core/modules/switch_common/block_values.h"

namespace tx {

Switch5ConfigView switch5ConfigView(const BlockValues& c, std::optional<std::string_view> handshakeFirmware) {
    bool enabled = c.get(sw5::FailSafe) == 1;
    // The firmware is compared as a string against "2.2". With no handshake, the stored FailSafe
    // value decides alone.
    if (handshakeFirmware && *handshakeFirmware < kSwitch5FailSafeStateFirmware) enabled = false;
    return {enabled, stickView(c.get(sw5::CalStick), c.get(sw5::Neutral))};
}

RelayCheck relaySpeedCheck(const ProgramValues& program) {
    const int t = program.fields.get(sw5::TimeAxe);
    RelayCheck check{};
    check.tooFast = false;
    for (int output = 1; output <= 2; ++output) {
        RelayIntervals& r = check.outputs[output - 1];
        int off = 0, on = 0;
        bool started = false;
        // Visit 0 is step 11 and visit 27 is step 18. Steps 11..18 are therefore seen twice, and a
        // run that crosses from step 20 to step 1 is measured whole.
        for (int visit = 0; visit < 28; ++visit) {
            const int s = (10 + visit) % kProgramSteps + 1; // 11..20, 1..18
            const int n = s % kProgramSteps + 1;
            const bool setNow = program.at(output, s), setNext = program.at(output, n);
            (setNow ? on : off) += t;
            if (!setNow && setNext && off < r.shortestOff) {
                if (started) {
                    r.shortestOff = off;
                    off = 0;
                } else {
                    off = on = 0;
                    started = true;
                }
            }
            if (setNow && !setNext && r.longestOn < on) {
                if (started) {
                    r.longestOn = on;
                    on = 0;
                } else {
                    off = on = 0;
                    started = true;
                }
            }
        }
        // The untouched defaults of 9999 and 0 never count. With t = 100 and an output set on
        // every other step, both runs last 100 ms, so tooFast is set.
        auto tooShort = [](int v) { return v > 0 && v < 250; };
        if (tooShort(r.shortestOff) || tooShort(r.longestOn)) check.tooFast = true;
    }
    return check;
}

} // namespace tx

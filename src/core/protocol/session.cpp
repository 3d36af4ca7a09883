#include "core/protocol/session.h"

namespace tx {

CableDetection Session::detectCable(bool windowVisible) {
    // The quick timing skips the list's settling waits where the descriptions are there at once.
    CableDetection d = DetectCable(unit_, windowVisible,
                                   transport_.compatTiming() ? ListWaits::Always : ListWaits::WhenNeeded);
    applyDetection(cable, d);
    if (d.clearModuleLabels) ModuleInCommMode = false;
    return d;
}

bool Session::cableStillListed() {
    if (!cableKnown()) return false;
    std::uint32_t count = 0;
    if (unit_.listCount(count) != FT_OK) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string description;
        if (unit_.listDescription(i, description) == FT_OK && description == cable.CableDescription)
            return true;
    }
    return false;
}

} // namespace tx

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/link/cable_detection.h"
#include "core/link/d2xx_unit.h"
#include "core/link/transport.h"

namespace tx {

// The module state of one configurator process, kept between operations: the cable found by the
// latest detection, whether the module is in communication mode, its versions, the latest reply
// and the result code of the running operation. It owns the Transport over the given unit.
//
// The unit must outlive the session. One thread at a time uses a session: the GUI hands it to its
// operation worker while the page lock holds, txctl and tests use it on their own thread.
class Session {
public:
    explicit Session(D2xxUnit& unit) : unit_(unit), transport_(unit) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    D2xxUnit& unit() { return unit_; }
    Transport& transport() { return transport_; }

    // Runs the cable detection, stores its outcome in `cable` and, when no cable was found, clears
    // ModuleInCommMode. Returns what the pages show. The list's settling waits are made always in
    // the original timing, only where a description is late otherwise.
    CableDetection detectCable(bool windowVisible = true);

    // Whether a cable is known (the pages' ftName label is not "---").
    bool cableKnown() const { return cable.CableIndex >= 0 && !cable.CableDescription.empty(); }

    // Whether the known cable is still in the device list; asks the driver, without waiting.
    bool cableStillListed();

    const std::string& LastReply() const { return transport_.LastReply(); }

    CableState cable;
    // The rate a module last answered at on this cable in an earlier run (txctl keeps it per
    // cable); the quick handshake tries it first. The original timing does not use it.
    std::optional<std::uint32_t> rateHint;
    bool ModuleInCommMode = false;
    std::string ModuleHwVersion; // at most 3 characters, "4.1"; empty before a handshake answered
    std::string ModuleFwVersion;
    std::uint8_t ResultCode = 0;

private:
    D2xxUnit& unit_;
    Transport transport_;
};

} // namespace tx

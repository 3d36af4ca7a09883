#pragma once

#include <cstdint>

#include "core/protocol/version_gate.h"

namespace tx {

class OperationHost;
class Session;

// Puts the module into communication mode and learns its versions. Needs an open cable.
//
// Sends ":" CR and receives, up to 21 attempts 100 ms apart, until a reply holds "HW" and "FW".
// When the attempt counter reaches 5 the line speed switches once (9600 ↔ 115200); the new rate
// stays for later operations until a cable detection sets 9600 again. The answer is parsed after
// its first "HW": hardware = its next three characters, firmware = characters 6..8. The gate then
// gives 0, 1 (firmware too old: ResultCode := 33) or 2 (too new: ResultCode := 34); no answer
// gives 4 and leaves ResultCode alone (the frame turns it into 20). ModuleInCommMode is set for
// every answer, also for 1 and 2. Every outcome reaches the host's versionsChanged.
//
// With the default timing a quick probe comes first: ":" CR every kProbeWindowMs (or as soon as
// an answer is whole) for kProbePhaseMs at Session::rateHint (else the current rate), then as
// long at the other; a module
// at either rate is found in well under a second. Only when it hears nothing do the reference
// attempts above follow, from the starting rate.
GateResult EnterCommMode(Session& session, OperationHost& host);

// Run when the program closes: if the module is in communication mode and the cable opens, sends
// "END" CR, receives the reply into LastReply and closes the cable.
void LeaveCommMode(Session& session);

// Attempts and the attempt at which the line speed switches.
inline constexpr int kHandshakeAttempts = 21;
inline constexpr int kBaudSwitchAttempt = 5;
inline constexpr std::uint64_t kHandshakeRetryMs = 100;
inline constexpr std::uint64_t kProbeWindowMs = 100;
inline constexpr std::uint64_t kProbePhaseMs = 400;

} // namespace tx

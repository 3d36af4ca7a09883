#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace tx {

class OperationHost;
class Session;

// How one module operation uses the common frame.
struct OperationOptions {
    // The page suffix the operation belongs to (10, 20, …, 60).
    int page = 0;
    // The hardware versions the operation accepts; empty: those the page serves (module_types).
    // The sound firmware upload narrows its page's list, for instance.
    std::span<const std::string_view> hardware = {};
    // Put the module into communication mode first (all but the telemetry firmware upload).
    bool handshake = true;
    // Refuse hardware the operation does not accept with 31 (all but auto-detection).
    bool checkHardware = true;
    // Show the result even when the code is 0 (auto-detection).
    bool showResultAlways = false;
};

// The exchange of one operation, run once the module is in communication mode and its hardware is
// accepted. It sets session.ResultCode to its success code or an error code and may return early.
using Exchange = std::function<void(Session& session)>;

// Runs one module operation in the common frame:
//  1. lock the pages (SetOperationControlsEnabled(false)), busy cursor, ResultCode := 0;
//  2. open the cable; failure: 24;
//  3. EnterCommMode; no answer: 20 unless the gate already stored 33 or 34;
//  4. hardware check: 31 when ModuleHwVersion is not accepted;
//  5. the exchange;
//  6. clean-up on every exit, including an exception from the exchange (which then propagates):
//     cursor back, close the cable if it was opened, ShowResult once when the code is not 0, and
//     unlock the pages only while a cable is known — one that was unplugged meanwhile (no longer
//     listed) keeps them locked until the next cable detection decides.
// Returns the final ResultCode. Runs on the caller's thread; the host's calls come from it.
std::uint8_t runOperation(Session& session, OperationHost& host, const OperationOptions& options,
                          const Exchange& exchange);

} // namespace tx

/*
 * Runs any module operation inside one frame: lock the controls, open the cable, optionally
 * handshake and check the hardware, then run the caller's exchange. Clean-up lives in the
 * destructor of a scope guard created right after the code is reset. Every early return, and any
 * exception from the exchange, therefore passes through it.
 */
#include "core/protocol/operation_frame.h"

#include <algorithm>

#include "core/protocol/handshake.h"
#include "core/protocol/module_types.h"
#include "core/protocol/operation_host.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"

namespace tx {

namespace {

// An explicit hardware list in the options wins; an empty one falls back to the page's list, and
// an unknown page rejects everything. With the sound firmware list, "2.2" is refused although page
// 20 serves it.
bool accepted(const OperationOptions& options, std::string_view hardware) {
    std::span<const std::string_view> list = options.hardware;
    if (list.empty()) {
        const ModuleType* type = moduleTypeForPage(options.page);
        if (!type) return false;
        list = type->hardware;
    }
    return std::find(list.begin(), list.end(), hardware) != list.end();
}

// The clean-up of step 6, run when the frame is left by any path.
class CleanUp {
public:
    CleanUp(Session& session, OperationHost& host, const OperationOptions& options)
        : session_(session), host_(host), options_(options) {}
    CleanUp(const CleanUp&) = delete;
    CleanUp& operator=(const CleanUp&) = delete;
    ~CleanUp() {
        host_.setBusy(false);
        if (session_.cable.CableOpen) {
            CloseCable(session_.unit());
            session_.cable.CableOpen = false;
        }
        // The message is built from the code as it stands when the frame is left; a zero code is
        // shown only when the options ask for it.
        if (session_.ResultCode != 0 || options_.showResultAlways)
            host_.ShowResult(
                resultMessage(session_.ResultCode, session_.ModuleHwVersion, host_.currentPage()));
        if (session_.cableStillListed()) host_.SetOperationControlsEnabled(true);
    }

private:
    Session& session_;
    OperationHost& host_;
    const OperationOptions& options_;
};

} // namespace

std::uint8_t runOperation(Session& session, OperationHost& host, const OperationOptions& options,
                          const Exchange& exchange) {
    host.SetOperationControlsEnabled(false);
    host.setBusy(true);
    session.ResultCode = kResultNone;
    {
        CleanUp cleanUp(session, host, options);
        // CableOpen records whether this open succeeded, so the destructor closes only a cable
        // that was actually opened.
        session.cable.CableOpen = OpenCable(session.unit(), session.cable) == FT_OK;
        if (!session.cable.CableOpen) {
            session.ResultCode = kResultOpenFailed;
            return session.ResultCode;
        }
        if (const std::string note = session.unit().driver().openNote(); !note.empty())
            session.transport().note(note);
        if (options.handshake) {
            if (EnterCommMode(session, host) != kGateSupported) {
                // A code the gate already stored is kept; only a still-unset code becomes 20.
                if (session.ResultCode == kResultNone) session.ResultCode = kResultNoCommMode;
                return session.ResultCode;
            }
            // ModuleHwVersion comes from the handshake, so the hardware check runs only when a
            // handshake did.
            if (options.checkHardware && !accepted(options, session.ModuleHwVersion)) {
                session.ResultCode = kResultWrongHardware;
                return session.ResultCode;
            }
        }
        if (exchange) exchange(session);
    }
    return session.ResultCode;
}

} // namespace tx

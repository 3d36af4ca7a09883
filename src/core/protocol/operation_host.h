#pragma once

#include <cstddef>

#include "core/protocol/result_codes.h"
#include "core/protocol/version_gate.h"

namespace tx {

// What a module operation needs from whoever started it. The GUI implements it by forwarding to
// the UI thread (queued signals), txctl on the console, tests with a recorder.
//
// Every call comes from the thread that runs the operation; an implementation that touches
// widgets must hand the call over to the UI thread. A call must not start another operation.
class OperationHost {
public:
    virtual ~OperationHost() = default;

    // The page lock: the operation buttons of all pages, enabled or not.
    virtual void SetOperationControlsEnabled(bool enabled) = 0;

    // Hourglass cursor while the operation runs.
    virtual void setBusy(bool /*busy*/) {}

    // Every handshake ends here: the module labels of all pages, the colour of the firmware labels
    // and (for answered handshakes) the version-dependent adjustments.
    virtual void versionsChanged(const VersionOutcome& outcome) = 0;

    // The one message of the operation's result, shown modally with one OK button.
    virtual void ShowResult(const ResultMessage& message) = 0;

    // The page suffix of the page open in the main page control (10, 20, …, 60); message 31
    // names the hardware of that page.
    virtual int currentPage() const = 0;

    // Auto-detection: select sub-page 0 of the page, then the page itself in the main page control.
    virtual void selectPage(int /*page*/) {}

    // Progress of a long operation (blocks of a firmware upload, readings of a live loop).
    virtual void progress(std::size_t /*done*/, std::size_t /*total*/) {}

    // Whether the user asked a long loop to stop (the second click). Polled between steps.
    virtual bool stopRequested() { return false; }
};

} // namespace tx

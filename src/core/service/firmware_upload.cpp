/*
 * Runs the firmware upload inside runOperation: uploadFirmware checks the page and the image, then
 * picks the telemetry boot loader path or the switch and sound path. The switch path shortens the
 * time-outs, enters communication mode, checks the module's hardware version against the page's
 * list, and judges the reply to "FWWRT" before the XMODEM transfer. The telemetry path changes to
 * 115200 baud, sends "FWWRT" and greets with ACK until a boot loader answers or the wait ends.
 * Both put the transfer's code into the session's ResultCode and clear ModuleInCommMode when the
 * module restarted.
 */
#include "core/service/firmware_upload.h"

#include <algorithm>

#include "core/link/clock.h"
#include "core/protocol/command_exchange.h"
#include "core/protocol/frames.h"
#include "core/protocol/handshake.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/operation_host.h"
#include "core/protocol/reply_expectations.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/service/xmodem.h"

namespace tx {

namespace {

// The line time-outs of the upload, put back to the usual 250/150 ms however the exchange ends
// (before the frame closes the cable).
class UploadTimeouts {
public:
    // set_ records whether the new time-outs took. The destructor restores 250/150 even when
    // setting failed, and on every return path, since the object lives on the stack of the upload.
    UploadTimeouts(D2xxUnit& unit, std::uint32_t ms) : unit_(unit), set_(unit.setTimeouts(ms, ms) == FT_OK) {}
    ~UploadTimeouts() { unit_.setTimeouts(250, 150); }
    UploadTimeouts(const UploadTimeouts&) = delete;
    UploadTimeouts& operator=(const UploadTimeouts&) = delete;
    bool set() const { return set_; }

private:
    D2xxUnit& unit_;
    bool set_;
};

bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

XmodemProgress progressTo(OperationHost& host) {
    // The callback holds the host by reference; it is used only during the transfer, while the
    // host exists.
    return [&host](std::size_t sent, std::size_t total) { host.progress(sent, total); };
}

void switchUpload(Session& s, OperationHost& host, const ServicePage& page, const FirmwareImage& image) {
    Transport& link = s.transport();
    UploadTimeouts timeouts(s.unit(), 100);
    // When the unit refuses the time-outs, the upload stops before any command is sent.
    if (!timeouts.set()) return;
    // Replacing firmware outside the supported range is the point of the upload: only a module
    // that does not answer stops it.
    if (EnterCommMode(s, host) == kGateNoAnswer) {
        s.ResultCode = kResultNoCommMode;
        return;
    }
    // Clears the code the handshake left, so a firmware-out-of-range result from it neither stops
    // nor colours the upload.
    s.ResultCode = kResultNone;
    if (std::find(page.firmwareHardware.begin(), page.firmwareHardware.end(), s.ModuleHwVersion) ==
        page.firmwareHardware.end()) {
        s.ResultCode = kResultWrongHardware;
        return;
    }
    // Reply completion is tied to the command's echo and to NAK, the page's refusal word or
    // "UNKNOWNORDER", the replies judgeFirmwareStart tells apart.
    const ReplyExpectation expect =
        expectWords(commandWord("FWWRT"), {"\x15", std::string(page.startRefusalWord), "UNKNOWNORDER"});
    std::string reply = commandExchange(s, "FWWRT", 0, &expect).reply;
    // Drops the five-character echo and the character after it: "FWWRT\r\x15" leaves "\x15". The
    // min keeps the erase within a reply that is only the echo.
    if (reply.starts_with("FWWRT")) reply.erase(0, std::min<std::size_t>(reply.size(), 6));
    if (const std::uint8_t code = judgeFirmwareStart(page, reply)) {
        s.ResultCode = code;
        return;
    }
    const XmodemOutcome out = sendXmodem(link, image, {true, 3, kMaxOtherReplies}, progressTo(host));
    // A restarted module is no longer in communication mode, so a later operation has to enter it
    // again.
    if (out.moduleRestarted) s.ModuleInCommMode = false;
    s.ResultCode = static_cast<std::uint8_t>(out.code);
}

void telemetryUpload(Session& s, OperationHost& host, const FirmwareImage& image, std::string& message) {
    Transport& link = s.transport();
    bool stop = false;
    // The flag latches: once a stop was seen it stays true, so the final check still sees a
    // request that came during the wait or the transfer.
    auto stopRequested = [&] { return stop = stop || host.stopRequested(); };
    host.progress(0, image.size());
    // The baud rate is set before the time-outs and is not put back afterwards.
    if (s.unit().setBaudRate(115200) != FT_OK) return;
    UploadTimeouts timeouts(s.unit(), 50);
    if (!timeouts.set()) return;

    commandExchange(s, "FWWRT");
    // The boot loader greets with a text holding "TlmBoot" and asks for the first block by NAK.
    const ReplyExpectation greeting{[](std::string_view r) {
        const std::size_t boot = r.find("Boot");
        // The NAK only counts when it comes after "Boot".
        return boot != std::string_view::npos && r.find('\x15', boot) != std::string_view::npos;
    }};
    const std::uint64_t waitEnd = link.clock().nowMs() + kBootWaitLimitMs;
    std::string reply;
    do {
        // Each pass sends one ACK and waits for one reply. The loop ends on "Boot", on a stop
        // request or when kBootWaitLimitMs has passed.
        link.SendFrame(std::string_view("\x06", 1));
        reply = link.ReceiveReply(&greeting);
    } while (!contains(reply, "Boot") && !stopRequested() && link.clock().nowMs() < waitEnd);

    // A reply with "Boot" but not "TlmBoot" gets the no-module box. A stopped wait skips the box
    // and falls through to end with the cancelled code.
    if (!contains(reply, "TlmBoot") && !stopRequested()) {
        message = kNoTelemetryModuleText;
        return;
    }
    // A NAK in the greeting is the boot loader asking for the first block; without one the start
    // counts as not confirmed.
    if (contains(reply, "\x15")) {
        const XmodemOutcome out = sendXmodem(link, image, {false, 6, kMaxOtherReplies}, progressTo(host));
        if (out.moduleRestarted) s.ModuleInCommMode = false;
        s.ResultCode = static_cast<std::uint8_t>(out.code);
    } else {
        s.ResultCode = kResultNotConfirmed;
    }
    // Overrides whatever the transfer set, so a stop always ends with the cancelled code.
    if (stopRequested()) s.ResultCode = kResultCancelled;
}

} // namespace

std::uint8_t judgeFirmwareStart(const ServicePage& page, std::string_view reply) {
    // The checks run in order: empty, the refusal word, "UNKNOWNORDER", then an exact single NAK.
    // For example, "\x15\x15" gives the not-confirmed code.
    if (reply.empty()) return kResultNoReply;
    // The empty-word test matters because an empty word would be found in every reply.
    if (!page.startRefusalWord.empty() && contains(reply, page.startRefusalWord))
        return static_cast<std::uint8_t>(page.startRefusalCode);
    if (contains(reply, "UNKNOWNORDER")) return kResultUnknownCommand;
    return reply == "\x15" ? kResultNone : kResultNotConfirmed;
}

FirmwareUploadOutcome uploadFirmware(Session& session, OperationHost& host, const ServicePage& page,
                                     const FirmwareImage& image) {
    FirmwareUploadOutcome out;
    // A page without firmware returns code 0 and no message, so nothing is shown.
    if (!page.hasFirmware) return out;
    if (!image.loaded()) {
        out.message = page.noFirmwareText;
        return out;
    }
    OperationOptions options;
    options.page = page.page();
    options.handshake = false; // the upload runs its own handshake (or none, for telemetry)
    // The lambda writes out.message through telemetryUpload, while out.code takes the code
    // runOperation returns.
    out.code = runOperation(session, host, options, [&](Session& s) {
        if (page.telemetryBootLoader)
            telemetryUpload(s, host, image, out.message);
        else
            switchUpload(s, host, page, image);
    });
    return out;
}

} // namespace tx

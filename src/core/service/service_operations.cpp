/*
 * Runs the service page's module operations, each inside runOperation with the page's number in
 * its options: a read of the data memory into the image, a write of the service block, a hardware
 * reset and a supply voltage measurement. Each body reports through the session's ResultCode, and
 * each function returns the code runOperation gives back. serviceWrite and hardwareReset also
 * return what their callers need besides the code. The page record picks the variant of each
 * exchange: firmware minimum, unknown-command tests, reply delays and reply frames.
 */
#include "core/service/service_operations.h"

#include <algorithm>
#include <vector>

#include "core/protocol/command_exchange.h"
#include "core/protocol/frames.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/operation_host.h"
#include "core/protocol/read_transaction.h"
#include "core/protocol/reply_expectations.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/protocol/version_gate.h"
#include "core/protocol/write_transaction.h"
#include "core/service/service_image.h"

namespace tx {

namespace {

OperationOptions optionsFor(const ServicePage& page) {
    OperationOptions o;
    o.page = page.page();
    return o;
}

// A command word and its reply, received with early completion on "OK" or "UNKNOWNORDER".
CommandReply command(Session& session, std::string_view word, std::uint64_t delayMs) {
    const ReplyExpectation expect = expectWords(commandWord(word), {"OK", "UNKNOWNORDER"});
    return commandExchange(session, word, delayMs, &expect);
}

bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

} // namespace

std::uint8_t serviceRead(Session& session, OperationHost& host, const ServicePage& page, MemoryImage& image,
                         const RepairDecision& repair) {
    OperationOptions options = optionsFor(page);
    options.checkHardware = page.readChecksHardware;
    return runOperation(session, host, options, [&](Session& s) {
        // Checked before any read, so too old a switch firmware gets its own code; an empty
        // minimum skips the check.
        if (!page.readMinimumFirmware.empty() && versionLess(s.ModuleFwVersion, page.readMinimumFirmware)) {
            s.ResultCode = kResultOldSwitchFirmware;
            return;
        }
        ReadRequest request;
        request.trailerPairs = page.type->trailerPairs;
        request.checkUnknownOrder = page.readTestsUnknownOrder;
        request.replyDelayMs = page.readReplyDelayMs;
        // The two extra bytes are the reference byte and the checksum that follow the block in
        // applyServiceRead's layout.
        request.minBytes = static_cast<std::size_t>(page.type->serviceBlockLength) + 2;
        ReadImage read;
        // A non-zero return leaves the transaction's own code in place and the image untouched.
        if (ReadTransaction(s, request, read) != 0) return;

        // The work is done on a copy, so the caller's image changes only when the whole read
        // succeeds; a missing reference leaves it as it was.
        MemoryImage next = image;
        const std::optional<std::uint8_t> reference = applyServiceRead(read.bytes, next);
        if (!reference) {
            s.ResultCode = kResultNoReply;
            return;
        }
        // The repair runs only when a callback was given and it agrees. When the repair is
        // declined, the read is still taken with the damaged cells and ends as a plain EEPROM
        // read.
        if (integrityDamaged(page, next, *reference) && repair && repair()) {
            repairIntegrity(page, next, *reference);
            s.ResultCode = kResultTableRepaired;
        }
        next.setEnabled(true);
        image = next;
        // Only an unset code becomes the read code, so the repaired code stays.
        if (s.ResultCode == kResultNone) s.ResultCode = kResultEepromRead;
    });
}

ServiceWriteOutcome serviceWrite(Session& session, OperationHost& host, const ServicePage& page,
                                 const MemoryImage& image) {
    ServiceWriteOutcome out;
    // The cells are checked before runOperation, so a bad cell refuses the write and nothing is
    // sent.
    const ServiceBlock block = serviceBlockData(page, image);
    if (!block.error.empty()) {
        out.refusal = block.error;
        return out;
    }
    out.code = runOperation(session, host, optionsFor(page), [&](Session& s) {
        WriteRequest request =
            writeRequestFor(*page.type, page.writeTestsUnknownOrder ? WriteVariant::A : WriteVariant::B, 1,
                            block.data, kResultEepromWritten);
        // Generation 4 and the sound module tell a silent module from a refused write.
        if (page.writeTestsUnknownOrder) request.emptyAcceptCode = kResultNoReply;
        request.frameReplies = page.writeReceives;
        request.replyDelayMs = page.writeReplyDelayMs;
        WriteTransaction(s, request);
    });
    return out;
}

ResetOutcome hardwareReset(Session& session, OperationHost& host, const ServicePage& page) {
    ResetOutcome out;
    out.code = runOperation(session, host, optionsFor(page), [&](Session& s) {
        std::string reply = command(s, "HWRESET", page.resetReplyDelayMs).reply;
        // The module's echo of the command and its CR.
        if (reply.starts_with("HWRESET")) reply.erase(0, std::min<std::size_t>(reply.size(), 8));
        // "UNKNOWNORDER" is tested before "OK". Any other reply counts as no reply. Success only
        // sets done and leaves ResultCode as it was.
        if (reply.empty())
            s.ResultCode = kResultNoReply;
        else if (contains(reply, "UNKNOWNORDER"))
            s.ResultCode = kResultUnknownCommand;
        else if (contains(reply, "OK"))
            out.done = true;
        else
            s.ResultCode = kResultNoReply;
    });
    return out;
}

std::uint8_t measureVoltage(Session& session, OperationHost& host, const ServicePage& page,
                            VoltageCorrection& voltage, MemoryImage& image) {
    return runOperation(session, host, optionsFor(page), [&](Session& s) {
        // The reply is parsed in the page's voltage form. A non-zero parse code becomes the
        // result, and the reading is not passed on.
        const VoltageReading reading = parseVoltageReply(page.voltageForm, command(s, "READUCC", 0).reply);
        if (reading.code != 0) {
            s.ResultCode = static_cast<std::uint8_t>(reading.code);
            return;
        }
        // Only a reading without an error reaches the correction, together with the image.
        voltage.measurementArrived(reading.hundredths, image);
    });
}

} // namespace tx

#include "core/protocol/handshake.h"

#include <algorithm>
#include <optional>

#include "core/link/clock.h"

#include "core/protocol/frames.h"
#include "core/protocol/operation_host.h"
#include "core/protocol/reply_expectations.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"

namespace tx {

namespace {

bool answered(const std::string& reply) {
    return reply.find("HW") != std::string::npos && reply.find("FW") != std::string::npos;
}

// Characters `from`..`to` (1-based, inclusive) of `s`, as far as it reaches.
std::string chars(const std::string& s, std::size_t from, std::size_t to) {
    if (s.size() < from) return {};
    return s.substr(from - 1, to - from + 1);
}

std::uint32_t otherRate(std::uint32_t baud) {
    return baud == 9600 ? 115200 : 9600;
}

// The reference attempts: ":" CR up to 21 times, 100 ms apart, the rate switched once after the
// fifth. Bytes already waiting are kept for the next receive, so an answer that came after its
// own receive window is taken at the next attempt. Returns the reply that answered, if any.
std::optional<std::string> referenceAttempts(Transport& link, D2xxUnit& unit) {
    const std::string hello = commandWord(":");
    const ReplyExpectation expect = expectHandshake();
    for (int attempt = 1;; ++attempt) {
        link.SendFrame(hello, Transport::Pending::Keep);
        link.ReceiveReply(&expect);
        if (attempt == kBaudSwitchAttempt) unit.setBaudRate(otherRate(unit.baudRate()));
        if (answered(link.LastReply())) return link.LastReply();
        link.Delay(kHandshakeRetryMs);
        if (attempt >= kHandshakeAttempts) return std::nullopt;
    }
}

// The quick probe of the default timing: short windows at the rate a module last answered at on
// this cable (`hint`, else the current one), then at the other.
// Nothing waiting is thrown away, so a late answer to an earlier ":" is taken in a later window;
// each window is judged alone, as a reference attempt is, but for the start of an answer the
// window before was cut off in. When it finds nothing, the reference attempts follow from the
// starting rate, so no module the reference finds is missed.
std::optional<std::string> quickProbe(Transport& link, D2xxUnit& unit, std::optional<std::uint32_t> hint) {
    const std::string hello = commandWord(":");
    const ReplyExpectation whole = expectHandshake();
    Clock& clock = link.clock();
    const std::uint32_t start = unit.baudRate();
    const std::uint32_t first = hint.value_or(start);
    for (const std::uint32_t rate : {first, otherRate(first)}) {
        if (unit.baudRate() != rate && unit.setBaudRate(rate) != FT_OK) break;
        // What one window heard, after the part of an answer the window before was cut off in
        // (its last "HW" with no line end after it), so an answer split by a window boundary is
        // read whole while each window is otherwise judged alone, as a reference attempt is.
        std::string carried;
        const ReplyExpectation soFar{
            [&](std::string_view r) { return whole.complete(carried + std::string(r)); }};
        const std::uint64_t firstSend = clock.nowMs();
        const std::uint64_t phaseEnd = firstSend + kProbePhaseMs;
        std::uint64_t lastSend = firstSend;
        while (clock.nowMs() < phaseEnd) {
            lastSend = clock.nowMs();
            link.SendFrame(hello, Transport::Pending::Keep);
            std::string heard = carried + link.ReceiveWithin(kProbeWindowMs, soFar);
            // An answer whose fields are not all there yet gets the rest of a reference window,
            // and is then taken as the reference takes it.
            if (answered(heard) && !whole.complete(heard) && handshakeFieldsEnd(heard) == std::string::npos) {
                const std::string head = heard;
                const ReplyExpectation rest{
                    [&](std::string_view r) { return whole.complete(head + std::string(r)); }};
                heard += link.ReceiveWithin(link.unit().readTimeoutMs(), rest);
            }
            if (!answered(heard)) {
                const std::size_t hw = heard.rfind("HW");
                const bool cut = hw != std::string::npos && !lineEndsAfter(heard, hw);
                carried = cut ? heard.substr(hw) : std::string();
                continue;
            }
            // A module slower than one window may answer the other ":"s too: the earlier ones as
            // late as the reference attempts would still take an answer, the later ones as late as
            // this one came. Those answers are waited out so they do not run into the next command.
            if (lastSend > firstSend) {
                const std::uint64_t lateness = clock.nowMs() - firstSend;
                const std::uint64_t until =
                    std::max(lastSend + lateness, firstSend + Transport::kBudgetMs + kHandshakeRetryMs);
                link.setAside(until - std::min(until, clock.nowMs()));
            }
            return heard;
        }
    }
    if (unit.baudRate() != start) unit.setBaudRate(start);
    return std::nullopt;
}

} // namespace

GateResult EnterCommMode(Session& session, OperationHost& host) {
    Transport& link = session.transport();
    D2xxUnit& unit = session.unit();
    session.ModuleInCommMode = false;
    session.ModuleHwVersion.clear();
    session.ModuleFwVersion.clear();

    std::optional<std::string> reply;
    if (!link.compatTiming()) reply = quickProbe(link, unit, session.rateHint);
    if (!reply) reply = referenceAttempts(link, unit);
    GateResult result = kGateNoAnswer;
    if (reply) {
        const std::string rest = reply->substr(reply->find("HW") + 2);
        session.ModuleHwVersion = chars(rest, 1, 3);
        session.ModuleFwVersion = chars(rest, 6, 8);
        result = gateVersions(session.ModuleHwVersion, session.ModuleFwVersion);
        session.ModuleInCommMode = true;
        if (result == kGateFirmwareTooOld) session.ResultCode = kResultFirmwareTooOld;
        if (result == kGateFirmwareTooNew) session.ResultCode = kResultFirmwareTooNew;
    }
    host.versionsChanged(versionOutcome(result, session.ModuleHwVersion, session.ModuleFwVersion));
    return result;
}

void LeaveCommMode(Session& session) {
    if (!session.ModuleInCommMode) return;
    if (OpenCable(session.unit(), session.cable) != FT_OK) return;
    session.transport().SendFrame(commandWord("END"));
    session.transport().ReceiveReply();
    CloseCable(session.unit());
}

} // namespace tx

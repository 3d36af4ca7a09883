#include "core/protocol/handshake.h"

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

} // namespace

GateResult EnterCommMode(Session& session, OperationHost& host) {
    Transport& link = session.transport();
    D2xxUnit& unit = session.unit();
    session.ModuleInCommMode = false;
    session.ModuleHwVersion.clear();
    session.ModuleFwVersion.clear();

    const std::string hello = commandWord(":");
    const ReplyExpectation expect = expectHandshake();
    GateResult result = kGateNoAnswer;
    for (int attempt = 1;; ++attempt) {
        link.SendFrame(hello);
        link.ReceiveReply(&expect);
        if (attempt == kBaudSwitchAttempt) unit.setBaudRate(unit.baudRate() == 9600 ? 115200 : 9600);
        if (answered(link.LastReply())) {
            const std::string& reply = link.LastReply();
            const std::string rest = reply.substr(reply.find("HW") + 2);
            session.ModuleHwVersion = chars(rest, 1, 3);
            session.ModuleFwVersion = chars(rest, 6, 8);
            result = gateVersions(session.ModuleHwVersion, session.ModuleFwVersion);
            session.ModuleInCommMode = true;
            if (result == kGateFirmwareTooOld) session.ResultCode = kResultFirmwareTooOld;
            if (result == kGateFirmwareTooNew) session.ResultCode = kResultFirmwareTooNew;
            break;
        }
        link.Delay(kHandshakeRetryMs);
        if (attempt >= kHandshakeAttempts) break;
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

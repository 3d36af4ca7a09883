// The answer to ":" CR, through the whole handshake on a scripted cable.

#include "fuzz/fuzz_target.h"

#include "core/protocol/handshake.h"
#include "core/protocol/recording_host.h"
#include "core/protocol/session.h"
#include "support/scripted_driver.h"

namespace {

TX_FUZZ_TARGET(handshakeAnswer) {
    const std::string answer(data);
    for (const bool compat : {true, false}) {
        tx::test::ScriptedDriver drv;
        drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
        drv.responder = [&answer](tx::test::ScriptedDriver& d, std::string_view written) {
            if (written == ":\r" && !answer.empty()) d.reply(5, answer);
        };
        tx::D2xxUnit unit{drv};
        tx::Session session{unit};
        session.transport().setCompatTiming(compat);
        tx::test::RecordingHost host;
        TX_FUZZ_CHECK(unit.openByDescription("TX_BRIDGE v2.0") == tx::FT_OK);

        const tx::GateResult result = tx::EnterCommMode(session, host);
        TX_FUZZ_CHECK(host.outcomes.size() == 1);
        TX_FUZZ_CHECK(session.ModuleHwVersion.size() <= 3 && session.ModuleFwVersion.size() <= 3);
        // The quick probe of the default timing comes before the 21 reference attempts.
        const std::size_t probes = compat ? 0 : 2 * tx::kProbePhaseMs / tx::kProbeWindowMs;
        const std::size_t hw = answer.find("HW");
        if (hw == std::string::npos || answer.find("FW") == std::string::npos) {
            TX_FUZZ_CHECK(result == tx::kGateNoAnswer);
            TX_FUZZ_CHECK(!session.ModuleInCommMode && session.ResultCode == 0);
            TX_FUZZ_CHECK(drv.writes.size() == static_cast<std::size_t>(tx::kHandshakeAttempts) + probes);
            continue;
        }
        // Answered on the first attempt (the probe also waits for the version fields, at most
        // through its probes); the versions sit at fixed places after the first "HW".
        TX_FUZZ_CHECK(session.ModuleInCommMode);
        TX_FUZZ_CHECK(compat ? drv.writes.size() == 1 : drv.writes.size() <= probes + 1);
        TX_FUZZ_CHECK(session.ModuleHwVersion == answer.substr(hw + 2, 3));
        TX_FUZZ_CHECK(session.ModuleFwVersion == (answer.size() > hw + 7 ? answer.substr(hw + 7, 3) : ""));
        TX_FUZZ_CHECK(result == tx::gateVersions(session.ModuleHwVersion, session.ModuleFwVersion));
        const std::uint8_t code = result == tx::kGateFirmwareTooOld   ? 33
                                  : result == tx::kGateFirmwareTooNew ? 34
                                                                      : 0;
        TX_FUZZ_CHECK(session.ResultCode == code);
        TX_FUZZ_CHECK(host.outcomes[0].hardwareLabel == session.ModuleHwVersion);
    }
}

} // namespace

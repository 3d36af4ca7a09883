/*
 * Keeps a table of firmware bounds per hardware version and derives three things from it: the gate
 * verdict, the lowest firmware to name in messages, and the version-dependent limits the pages
 * adjust. versionOutcome bundles the verdict, the labels and the adjustments. All comparisons are
 * byte-wise string comparisons.
 */
#include "core/protocol/version_gate.h"

#include <array>

namespace tx {

namespace {
using namespace std::string_view_literals;
// Columns: hardware, description, lowest and highest accepted firmware; an empty bound is not
// checked.
constexpr std::array<VersionGateRow, 9> kGate{{
    {"2.0"sv, "sound module"sv, ""sv, "4.0"sv},
    {"2.1"sv, "sound module"sv, ""sv, "4.0"sv},
    {"3.0"sv, "switch generation 3"sv, "6.0"sv, "6.3"sv},
    {"3.1"sv, "switch generation 3"sv, ""sv, "6.3"sv},
    {"4.0"sv, "switch generation 4"sv, "3.0"sv, "3.5"sv},
    {"4.1"sv, "switch generation 4"sv, ""sv, "3.5"sv},
    {"5.0"sv, "switch generation 5"sv, "2.0"sv, "2.3"sv},
    {"6.0"sv, "switch generation 6"sv, ""sv, "1.0"sv},
    {"1.0"sv, "telemetry module"sv, ""sv, "1.0"sv},
}};
} // namespace

bool versionLess(std::string_view a, std::string_view b) {
    // char_traits<char> compares as unsigned bytes, as memcmp does.
    return a.compare(b) < 0;
}

// Unknown hardware stays supported. Example: hardware "4.0" with firmware "2.9" is below "3.0", so
// it is too old; with "3.6" it is above "3.5", so it is too new.
GateResult gateVersions(std::string_view hardware, std::string_view firmware) {
    GateResult result = kGateSupported;
    for (const VersionGateRow& row : kGate) {
        if (row.hardware != hardware) continue;
        if (!row.lowestFirmware.empty() && versionLess(firmware, row.lowestFirmware))
            result = kGateFirmwareTooOld;
        if (!row.highestFirmware.empty() && versionLess(row.highestFirmware, firmware))
            result = kGateFirmwareTooNew;
    }
    return result;
}

std::string_view lowestFirmwareFor(std::string_view hardware) {
    std::string_view lowest;
    for (const VersionGateRow& row : kGate)
        if (row.hardware == hardware && !row.lowestFirmware.empty()) lowest = row.lowestFirmware;
    return lowest;
}

VersionAdjustments versionAdjustments(std::string_view hardware, std::string_view firmware) {
    VersionAdjustments a;
    if (hardware == "2.0") {
        a.udRcs20Max = 55;
        a.showImgCon20 = true;
    } else if (!versionLess(hardware, "2.1")) {
        a.udRcs20Max = 60;
        a.showImgCon20 = false;
    }
    if (hardware == "4.0") a.udRcs40Max = 55;
    if (hardware == "4.1") a.udRcs40Max = 75;
    if (hardware == "5.0") a.failSafeStateFirmware50 = !versionLess(firmware, "2.2");
    return a;
}

VersionOutcome versionOutcome(GateResult result, std::string_view hardware, std::string_view firmware) {
    VersionOutcome o;
    o.result = result;
    o.firmwareRed = result == kGateFirmwareTooOld || result == kGateFirmwareTooNew;
    // Labels and adjustments are filled only for verdicts ordered before kGateNoAnswer; others
    // keep the defaults.
    if (result < kGateNoAnswer) {
        o.hardwareLabel = std::string(hardware);
        o.firmwareLabel = std::string(firmware);
        o.adjustments = versionAdjustments(hardware, firmware);
    }
    return o;
}

} // namespace tx

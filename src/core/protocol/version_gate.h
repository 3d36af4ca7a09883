#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

// Outcome of the firmware-version gate and of the handshake as a whole.
enum GateResult : std::uint8_t {
    kGateSupported = 0,      // answered, firmware in range (or hardware in no row)
    kGateFirmwareTooOld = 1, // below the lowest firmware of its hardware
    kGateFirmwareTooNew = 2, // above the highest firmware of its hardware
    kGateNoAnswer = 4,       // no well-formed answer
};

// One row of the table of supported versions: hardware version → accepted firmware range. An
// empty bound is not checked.
struct VersionGateRow {
    std::string_view hardware;
    std::string_view module;
    std::string_view lowestFirmware;
    std::string_view highestFirmware;
};

// Versions are compared as byte strings: ordinal, character by character, a prefix is the smaller.
// Never as numbers ("10.0" < "9.0").
bool versionLess(std::string_view a, std::string_view b);

// Evaluates the table row by row; a later matching row overrides an earlier one. Hardware in no
// row passes with kGateSupported.
GateResult gateVersions(std::string_view hardware, std::string_view firmware);

// The lowest firmware the table asks for the hardware; empty when it sets none.
std::string_view lowestFirmwareFor(std::string_view hardware);

// The version-dependent control settings the pages apply after every answered handshake,
// whatever page is open. Expressed as data so the pages apply them and tests read them.
struct VersionAdjustments {
    // Sound page: maximum of udRcs20 (55 for "2.0", 60 for "2.1" and above, byte-string order) and
    // which wiring picture shows (ImgCon20 for "2.0", ImgCon21 for "2.1" and above). Unset: leave.
    std::optional<int> udRcs20Max;
    std::optional<bool> showImgCon20; // true: ImgCon20 shown, ImgCon21 hidden; false: the reverse
    // Generation-4 page: maximum of udRcs40 (55 for "4.0", 75 for "4.1"). Unset: leave.
    std::optional<int> udRcs40Max;
    // Generation-5 page, hardware "5.0" only: whether the firmware allows cbFailSafeState50
    // ("2.2" or above). The control is enabled when this is true and cbFailSafe50 has item 1
    // selected (failSafeState50Enabled), otherwise disabled. Unset: leave the control alone.
    std::optional<bool> failSafeStateFirmware50;
    // The voltage fields of the sound and generation-4 pages re-run their change handlers after
    // the maxima above were applied (so the shown alarm voltage follows the new maximum).
    bool rerunVoltageHandlers = true;
};

VersionAdjustments versionAdjustments(std::string_view hardware, std::string_view firmware);

// The enable rule of cbFailSafeState50.
inline bool failSafeState50Enabled(bool firmwareAllows, int failSafeItemIndex) {
    return firmwareAllows && failSafeItemIndex == 1;
}

// What every page's module group shows after a handshake.
struct VersionOutcome {
    GateResult result = kGateNoAnswer;
    std::string hardwareLabel = "---"; // lblRCsHWVersion on every page
    std::string firmwareLabel = "---"; // lblRCsFWVersion on every page
    bool firmwareRed = false;          // firmware labels red (results 1 and 2), else black
    // Only for answered handshakes (result below 4).
    std::optional<VersionAdjustments> adjustments;
};

VersionOutcome versionOutcome(GateResult result, std::string_view hardware, std::string_view firmware);

} // namespace tx

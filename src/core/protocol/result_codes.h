#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tx {

// The result codes of module operations: 0 no verdict yet, 1..10 success and information,
// 20..35 errors. One code per operation, shown once at its end.
enum ResultCodes : std::uint8_t {
    kResultNone = 0,
    kResultConfigRead = 1,
    kResultConfigWritten = 2,
    kResultPresetsRead = 3,
    kResultPresetsWritten = 4,
    kResultEepromRead = 5,
    kResultEepromWritten = 6,
    kResultFirmwareWritten = 7,
    kResultTableRepaired = 9,
    kResultDetected = 10,
    kResultNoCommMode = 20,
    kResultChecksum = 21,
    kResultNoReply = 22,
    kResultNotConfirmed = 23,
    kResultOpenFailed = 24,
    kResultTooManyErrors = 25,
    kResultMemoryLocked = 26,
    kResultUnknownCommand = 29,
    kResultUnsupportedCommand = 30,
    kResultWrongHardware = 31,
    kResultOldSwitchFirmware = 32,
    kResultFirmwareTooOld = 33,
    kResultFirmwareTooNew = 34,
    kResultCancelled = 35,
};

// Success codes (1..10) count as success for the exit status of txctl, everything else as failure.
inline bool isSuccessCode(std::uint8_t code) {
    return code >= 1 && code <= 10;
}

enum class ResultIcon { Information, Error };

// One result message box: its icon and its text (UTF-8; line breaks as the module family's
// messages have always had them: LF CR LF CR or CR CR).
struct ResultMessage {
    std::uint8_t code = 0;
    ResultIcon icon = ResultIcon::Information;
    std::string text;
};

// Builds the message of `code`. `hardware` is ModuleHwVersion (named by code 33 with the lowest
// firmware of that hardware); `openPage` is the page suffix open in the main page control (code 31
// names its hardware). A code no operation produces gets "ERROR#<code>" with the error icon.
ResultMessage resultMessage(std::uint8_t code, std::string_view hardware, int openPage);

// The hardware a page asks for in message 31: "2.x" sound, "3.x", "4.x", "5.0", "6.0", "1.0".
std::string_view pageHardwareLabel(int page);

// Page suffixes in the order of the main page control's tabs: sound, generations 3, 4, 5, 6,
// telemetry. pageIndexOf gives -1 for an unknown suffix, pageAtIndex 0 for an unknown index.
int pageIndexOf(int page);
int pageAtIndex(int index);

} // namespace tx

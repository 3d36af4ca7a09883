/*
 * Turns driver status codes into the text of the error report and turns packed version numbers
 * into page labels.
 */
#include "core/link/ft_status.h"

#include <array>

#include <fmt/format.h>

namespace tx {

namespace {
// Indexed by status code 0 to 19. Entry 0 is empty, so a report for FT_OK is the call's name
// alone.
constexpr std::array<std::string_view, 20> kStatusTexts = {
    "",
    " - Invalid handle...",
    " - Device not found...",
    " - Device not opened...",
    " - General IO error...",
    " - Insufficient resources...",
    " - Invalid parameter...",
    " - Invalid baud rate...",
    " Device not opened for erase...",
    " Device not opened for write...",
    " - Failed to write...",
    " - EEPROM read failed...",
    " - EEPROM write failed...",
    " - EEPROM erase failed...",
    " - EEPROM not present...",
    " - EEPROM not programmed...",
    " - Invalid arguments...",
    " - Other error ...",
    " - Knihovna \"FTD2XX.DLL\" nebyla nalezena !!!",
    " - Funkce v \"FTD2XX.DLL\" nebyla nalezena !!!",
};
} // namespace

std::string_view ftStatusText(FtStatus status) {
    // Codes past the table's end append nothing rather than reading out of range.
    return status < kStatusTexts.size() ? kStatusTexts[status] : std::string_view{};
}

std::string ftErrorReport(std::string_view callName, FtStatus status) {
    std::string text(callName);
    text += ftStatusText(status);
    return text;
}

std::string formatDriverVersion(std::uint32_t version) {
    // For example, 0x0002120A is masked to 0x2120A, printed as "2120A", then becomes "2.120A" and
    // finally "2.12.0A".
    std::string digits = fmt::format("{:05X}", version & 0xFFFFF);
    digits.insert(1, ".");
    digits.insert(4, ".");
    return digits;
}

} // namespace tx

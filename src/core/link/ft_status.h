#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tx {

// Status codes of the cable driver calls, numbered as the D2XX library numbers them, plus the two
// codes the binding itself adds when the library or one of its functions is missing.
using FtStatus = std::uint32_t;

inline constexpr FtStatus FT_OK = 0;
inline constexpr FtStatus FT_INVALID_HANDLE = 1;
inline constexpr FtStatus FT_DEVICE_NOT_FOUND = 2;
inline constexpr FtStatus FT_DEVICE_NOT_OPENED = 3;
inline constexpr FtStatus FT_IO_ERROR = 4;
inline constexpr FtStatus FT_INSUFFICIENT_RESOURCES = 5;
inline constexpr FtStatus FT_INVALID_PARAMETER = 6;
inline constexpr FtStatus FT_INVALID_BAUD_RATE = 7;
inline constexpr FtStatus FT_DEVICE_NOT_OPENED_FOR_ERASE = 8;
inline constexpr FtStatus FT_DEVICE_NOT_OPENED_FOR_WRITE = 9;
inline constexpr FtStatus FT_FAILED_TO_WRITE_DEVICE = 10;
inline constexpr FtStatus FT_EEPROM_READ_FAILED = 11;
inline constexpr FtStatus FT_EEPROM_WRITE_FAILED = 12;
inline constexpr FtStatus FT_EEPROM_ERASE_FAILED = 13;
inline constexpr FtStatus FT_EEPROM_NOT_PRESENT = 14;
inline constexpr FtStatus FT_EEPROM_NOT_PROGRAMMED = 15;
inline constexpr FtStatus FT_INVALID_ARGS = 16;
inline constexpr FtStatus FT_OTHER_ERROR = 17;
inline constexpr FtStatus FT_LIBRARY_NOT_LOADED = 18;
inline constexpr FtStatus FT_ENTRY_NOT_FOUND = 19;

// The text appended to a call's name in the error report; empty for 0 and for codes above 19.
std::string_view ftStatusText(FtStatus status);

// The whole report line: the call's name followed by its status text.
std::string ftErrorReport(std::string_view callName, FtStatus status);

// A version in the driver's 0x00MMmmbb form as shown on the pages: five hexadecimal digits with a
// point before the 2nd and the 5th ("2.04.05" for 0x00020405).
std::string formatDriverVersion(std::uint32_t version);

} // namespace tx

/*
 * Checks ftStatusText for every status code from 0 to 19 and for codes past that range,
 * ftErrorReport, which joins a call name with that text, and formatDriverVersion, which turns a
 * packed driver version into dotted text.
 */
#include <gtest/gtest.h>

#include "core/link/ft_status.h"

namespace tx {
namespace {

TEST(FtStatus, TextsOfEveryCode) {
    const char* expected[] = {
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
    for (FtStatus s = 0; s < 20; ++s) EXPECT_EQ(ftStatusText(s), expected[s]) << s;
    // Codes from 20 up, including the largest 32-bit value, give empty text, so ftErrorReport with
    // 42 gives the bare call name.
    EXPECT_EQ(ftStatusText(20), "");
    EXPECT_EQ(ftStatusText(0xFFFFFFFF), "");
    EXPECT_EQ(ftErrorReport("FT_Close", 1), "FT_Close - Invalid handle...");
    EXPECT_EQ(ftErrorReport("FT_Write", 42), "FT_Write");
}

TEST(FtStatus, DriverVersionFormatting) {
    // In 0x00030215 the third byte prints as one hex digit and the two lower bytes as two digits
    // each, giving "3.02.15"; 0x0A prints as "A".
    EXPECT_EQ(formatDriverVersion(0x00020405), "2.04.05");
    EXPECT_EQ(formatDriverVersion(0x00030215), "3.02.15");
    EXPECT_EQ(formatDriverVersion(0x000A0B0C), "A.0B.0C");
    EXPECT_EQ(formatDriverVersion(0), "0.00.00");
}

} // namespace
} // namespace tx

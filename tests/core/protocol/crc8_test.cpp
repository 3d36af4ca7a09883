/*
 * Checks crc8 against its check value and against a bitwise reference over every byte value and a
 * 32-byte frame. It also checks the hex helpers, which take only upper-case digits.
 */
#include <gtest/gtest.h>

#include "core/protocol/crc8.h"
#include "core/protocol/hex.h"

namespace tx {
namespace {

// An independent bitwise CRC-8/MAXIM-DOW: polynomial 0x31 reflected, shifting right.
std::uint8_t reference(std::string_view bytes) {
    std::uint8_t crc = 0;
    for (unsigned char b : bytes) {
        crc ^= b;
        // 0x8C is 0x31 with its bits reversed, and the register starts at zero with no final XOR.
        for (int i = 0; i < 8; ++i) crc = (crc & 1) ? static_cast<std::uint8_t>((crc >> 1) ^ 0x8C) : crc >> 1;
    }
    return crc;
}

TEST(Crc8, CheckValueAndReference) {
    EXPECT_EQ(crc8("123456789"), 0xA1);
    EXPECT_EQ(crc8(""), 0);
    std::string all;
    // All 256 byte values, so every input byte is checked against the reference.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    EXPECT_EQ(crc8(all), reference(all));
    // A generation-4 configuration frame: type, address, length and 29 data bytes.
    std::string frame = {'\x04', '\x01', '\x1D'};
    for (int i = 0; i < 29; ++i) frame.push_back(static_cast<char>(i * 37 + 5));
    ASSERT_EQ(frame.size(), 32u);
    EXPECT_EQ(crc8(frame), reference(frame));
}

TEST(Hex, DigitRule) {
    EXPECT_EQ(toHex(std::string("\x00\x1A\xFF", 3)), "001AFF");
    EXPECT_EQ(hexDigitValue('0'), 0);
    EXPECT_EQ(hexDigitValue('F'), 15);
    // Only upper-case hex digits count; anything else gives -1.
    EXPECT_EQ(hexDigitValue('f'), -1);
    EXPECT_EQ(hexDigitValue('G'), -1);
    EXPECT_EQ(hexPairValue('1', 'A'), 0x1A);
    // An invalid high digit counts as -1, so -1 * 16 + 1 = -15 wraps to 0xF1.
    EXPECT_EQ(hexPairValue('a', '1'), static_cast<std::uint8_t>(-16 + 1));
}

} // namespace
} // namespace tx

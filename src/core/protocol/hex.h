#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

// Two uppercase hexadecimal digits per byte, high nibble first.
std::string toHex(std::string_view bytes);
std::string toHex(const std::vector<std::uint8_t>& bytes);
void appendHex(std::string& out, std::uint8_t byte);

// The module's digit rule: the position of `c` in "0123456789ABCDEF" (0..15), or -1 for any other
// character, lower-case letters included.
int hexDigitValue(char c);

// One byte from two characters by the digit rule: (16·high + low) mod 256, so invalid digits give
// a wrong byte rather than an error (the checksum then catches it).
std::uint8_t hexPairValue(char high, char low);

} // namespace tx

/*
 * Converts between bytes and uppercase hexadecimal digits, using the module's strict digit rule.
 */
#include "core/protocol/hex.h"

namespace tx {

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";
}

void appendHex(std::string& out, std::uint8_t byte) {
    // The high nibble comes first, indexing the digit table directly, 0..15.
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
}

std::string toHex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) appendHex(out, static_cast<std::uint8_t>(c));
    return out;
}

std::string toHex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) appendHex(out, b);
    return out;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Lower-case letters fall through to -1.
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint8_t hexPairValue(char high, char low) {
    // Valid digits: 'A','1' gives 161. An invalid digit wraps: 'a','1' gives −16 + 1 = −15, which
    // becomes 241.
    return static_cast<std::uint8_t>(16 * hexDigitValue(high) + hexDigitValue(low));
}

} // namespace tx

#include "core/protocol/crc8.h"

#include <array>

namespace tx {

namespace {
// The bitwise rule of the module firmware, tabulated: for each bit, if the low bits of CRC and data
// differ, CRC := (CRC >> 1) xor 0x8C, else CRC := CRC >> 1.
constexpr std::array<std::uint8_t, 256> makeTable() {
    std::array<std::uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        std::uint8_t crc = 0, data = static_cast<std::uint8_t>(i);
        for (int bit = 0; bit < 8; ++bit) {
            const bool mix = ((crc ^ data) & 1) != 0;
            crc = static_cast<std::uint8_t>(crc >> 1);
            if (mix) crc ^= 0x8C;
            data = static_cast<std::uint8_t>(data >> 1);
        }
        t[static_cast<std::size_t>(i)] = crc;
    }
    return t;
}
constexpr auto kTable = makeTable();
} // namespace

std::uint8_t crc8(const std::uint8_t* data, std::size_t count) {
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) crc = kTable[crc ^ data[i]];
    return crc;
}

} // namespace tx

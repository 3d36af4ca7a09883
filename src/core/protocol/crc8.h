#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tx {

// CRC-8/MAXIM-DOW (the 1-Wire CRC): reflected constant 0x8C, initial value 0, no final XOR.
// "123456789" gives 0xA1; no bytes give 0.
std::uint8_t crc8(const std::uint8_t* data, std::size_t count);
inline std::uint8_t crc8(std::string_view bytes) {
    return crc8(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace tx

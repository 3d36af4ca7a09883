#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/protocol/crc8.h"
#include "core/protocol/hex.h"
#include "core/protocol/module_types.h"

namespace tx::test {

// A data frame as the configurator builds it: type, address, length, data, CRC-8 (plus `crcDelta`
// to spoil it), in the given encoding, then CR.
inline std::string dataFrame(std::uint8_t type, std::uint8_t address, const std::vector<std::uint8_t>& data,
                             FrameEncoding encoding, int crcDelta = 0) {
    std::string bytes;
    bytes.push_back(static_cast<char>(type));
    bytes.push_back(static_cast<char>(address));
    bytes.push_back(static_cast<char>(data.size()));
    bytes.append(data.begin(), data.end());
    bytes.push_back(static_cast<char>(crc8(bytes) + crcDelta));
    return (encoding == FrameEncoding::HexText ? toHex(bytes) : bytes) + "\r";
}

// Decodes a read reply the way the configurator does: without the echoed "READ" CR, P = L/2 − K
// pairs, the last of them a checksum over the others. Returns the decoded bytes, or an empty
// vector when the checksum fails.
inline std::vector<std::uint8_t> decodeRead(std::string reply, int trailerPairs) {
    if (reply.rfind("READ", 0) == 0) reply.erase(0, 5);
    const long pairs = static_cast<long>(reply.size() / 2) - trailerPairs;
    if (pairs < 2) return {};
    std::vector<std::uint8_t> out;
    std::uint8_t sum = 0;
    for (long i = 0; i < pairs; ++i) {
        out.push_back(hexPairValue(reply[2 * i], reply[2 * i + 1]));
        if (i + 1 < pairs) sum = static_cast<std::uint8_t>(sum + out.back());
    }
    if (sum != out.back()) return {};
    return out;
}

} // namespace tx::test

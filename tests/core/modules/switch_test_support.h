#pragma once

#include "core/protocol/crc8.h"
#include "core/protocol/hex.h"
#include "core/protocol/protocol_fixture.h"

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace tx::test {

// A hexadecimal data frame as a module expects it: header, data, CRC-8, CR.
inline std::string hexFrame(std::uint8_t type, std::uint8_t address, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(data.size() + 3);
    bytes.push_back(type);
    bytes.push_back(address);
    bytes.push_back(static_cast<std::uint8_t>(data.size()));
    for (std::uint8_t b : data) bytes.push_back(b);
    std::string out = toHex(bytes);
    appendHex(out, crc8(bytes.data(), bytes.size()));
    return out + "\r";
}

// A reply to "READ" CR: the echo, the memory from address 1 as hexadecimal pairs, their additive
// checksum (plus `checksumError`), then `trailerPairs` pairs the configurator does not interpret.
inline std::string readReply(const std::vector<std::uint8_t>& memory, int trailerPairs,
                             int checksumError = 0) {
    std::string out = "READ\r";
    for (std::uint8_t b : memory) appendHex(out, b);
    const unsigned sum = std::accumulate(memory.begin(), memory.end(), 0u);
    appendHex(out, static_cast<std::uint8_t>(sum + checksumError));
    out += std::string(static_cast<std::size_t>(2 * trailerPairs), '0');
    return out;
}

// A scripted module behind a detected cable, ready for operations.
struct SwitchFixture : ProtocolFixture {
    void SetUp() override {
        ProtocolFixture::SetUp();
        ASSERT_TRUE(session.detectCable().lock == LockDecision::Unlock);
        drv.writes.clear();
    }
};

} // namespace tx::test

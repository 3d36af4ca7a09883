#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/protocol/module_types.h"

namespace tx {

// A command word as sent: the word and CR (":" CR, "READ" CR, "WRITE" CR, ...).
std::string commandWord(std::string_view word);

// Bytes on the wire of a data frame carrying `dataLength` bytes: 2·(N + 4) + 1 as hexadecimal
// text, N + 5 as raw bytes (type, address, length, data, CRC, then CR either way).
std::size_t frameLength(FrameEncoding encoding, std::size_t dataLength);

// The largest N whose frame fits the 255 bytes of one send: 123 as text, 250 binary.
std::size_t maxFrameData(FrameEncoding encoding);

// The logical frame content: type, address, length, data, then the CRC-8 of those 3 + N bytes.
std::string frameBytes(std::uint8_t typeCode, std::uint8_t address, std::span<const std::uint8_t> data);

// The frame as sent, in the given encoding. Empty (nullopt) when the data does not fit one frame.
std::optional<std::string> buildFrame(std::uint8_t typeCode, std::uint8_t address,
                                      std::span<const std::uint8_t> data, FrameEncoding encoding);

// The same for a module type (its type code and encoding).
std::optional<std::string> buildFrame(const ModuleType& type, std::uint8_t address,
                                      std::span<const std::uint8_t> data);

} // namespace tx

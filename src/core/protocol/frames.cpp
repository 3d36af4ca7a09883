/*
 * Builds the wire forms of command words and data frames. The byte layout is type, address,
 * length, data and CRC, then CR. It is either sent raw or as hexadecimal text.
 */
#include "core/protocol/frames.h"

#include "core/protocol/crc8.h"
#include "core/protocol/hex.h"

namespace tx {

namespace {
// One send carries at most 255 bytes, CR included.
constexpr std::size_t kMaxSend = 255;
}

std::string commandWord(std::string_view word) {
    std::string out(word);
    out.push_back('\r');
    return out;
}

std::size_t frameLength(FrameEncoding encoding, std::size_t dataLength) {
    // For the 12-byte telemetry record this is 2·16 + 1 = 33 as text, or 17 raw.
    return encoding == FrameEncoding::HexText ? 2 * (dataLength + 4) + 1 : dataLength + 5;
}

std::size_t maxFrameData(FrameEncoding encoding) {
    // As text (255 − 1) / 2 − 4 = 123; raw 255 − 5 = 250.
    return encoding == FrameEncoding::HexText ? (kMaxSend - 1) / 2 - 4 : kMaxSend - 5;
}

std::string frameBytes(std::uint8_t typeCode, std::uint8_t address, std::span<const std::uint8_t> data) {
    std::string bytes;
    bytes.reserve(data.size() + 4);
    bytes.push_back(static_cast<char>(typeCode));
    bytes.push_back(static_cast<char>(address));
    // The length field is a single byte holding the data count.
    bytes.push_back(static_cast<char>(data.size()));
    bytes.append(reinterpret_cast<const char*>(data.data()), data.size());
    // Appended last, the CRC covers all 3 + N bytes before it.
    bytes.push_back(static_cast<char>(crc8(bytes)));
    return bytes;
}

std::optional<std::string> buildFrame(std::uint8_t typeCode, std::uint8_t address,
                                      std::span<const std::uint8_t> data, FrameEncoding encoding) {
    // Data too long for one send yields nullopt and builds nothing.
    if (data.size() > maxFrameData(encoding)) return std::nullopt;
    // The CRC runs over the binary values; for the text form that is the same as decoding the
    // built text back into bytes.
    std::string bytes = frameBytes(typeCode, address, data);
    std::string frame = encoding == FrameEncoding::HexText ? toHex(bytes) : std::move(bytes);
    // The CR is appended raw after the hex conversion, so it is never hex-encoded.
    frame.push_back('\r');
    return frame;
}

std::optional<std::string> buildFrame(const ModuleType& type, std::uint8_t address,
                                      std::span<const std::uint8_t> data) {
    return buildFrame(type.typeCode, address, data, type.encoding);
}

} // namespace tx

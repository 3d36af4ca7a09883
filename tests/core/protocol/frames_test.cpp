/*
 * Tests buildFrame's two encodings of a frame made of type, address, length, data and CRC-8, ended
 * by CR. HexText writes each of these bytes as two hex digits, and Binary writes them raw. Both
 * are capped at 255 bytes in all. The CRC is taken over the raw bytes even when the frame is sent
 * as text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/protocol/crc8.h"
#include "core/protocol/frames.h"
#include "core/protocol/hex.h"

namespace tx {
namespace {

std::vector<std::uint8_t> counting(std::size_t n) {
    std::vector<std::uint8_t> data(n);
    // i * 37 + 5 wraps modulo 256 and gives varied data without a repeating short pattern.
    for (std::size_t i = 0; i < n; ++i) data[i] = static_cast<std::uint8_t>(i * 37 + 5);
    return data;
}

TEST(Frames, LengthsOfBothEncodings) {
    struct Case {
        FrameEncoding encoding;
        std::size_t n;
        std::size_t length;
    } cases[] = {
        {FrameEncoding::HexText, 29, 67},   {FrameEncoding::HexText, 95, 199},
        {FrameEncoding::HexText, 123, 255}, {FrameEncoding::Binary, 20, 25},
        {FrameEncoding::Binary, 144, 149},  {FrameEncoding::Binary, 250, 255},
    };
    for (const Case& c : cases) {
        const auto frame = buildFrame(0x04, 0x01, counting(c.n), c.encoding);
        ASSERT_TRUE(frame) << c.n;
        EXPECT_EQ(frame->size(), c.length) << c.n;
        EXPECT_EQ(frameLength(c.encoding, c.n), c.length);
        EXPECT_EQ(frame->back(), '\r');
    }
    // 124 data bytes would need 257 text bytes and 251 would need 256 binary bytes, so both exceed
    // 255 and no frame is built.
    EXPECT_FALSE(buildFrame(0x04, 0x01, counting(124), FrameEncoding::HexText));
    EXPECT_FALSE(buildFrame(0x06, 0x01, counting(251), FrameEncoding::Binary));
}

TEST(Frames, ByteExactContent) {
    const std::vector<std::uint8_t> data{0x1A, 0x00, 0xFF};
    const std::string bytes{'\x02', '\x01', '\x03', '\x1A', '\x00', '\xFF'};
    const std::uint8_t crc = crc8(bytes);
    std::string hex = toHex(bytes);
    appendHex(hex, crc);
    EXPECT_EQ(*buildFrame(0x02, 0x01, data, FrameEncoding::HexText), hex + "\r");
    // The digits are upper case, and the length byte 0x03 counts the data only.
    EXPECT_EQ(hex.substr(0, 12), "0201031A00FF");
    EXPECT_EQ(*buildFrame(0x02, 0x01, data, FrameEncoding::Binary), bytes + static_cast<char>(crc) + "\r");
}

// The CRC at the end of a generation-4 configuration frame is that of its 32 decoded bytes.
TEST(Frames, CrcOfTextFrameCoversTheDecodedBytes) {
    const auto frame = *buildFrame(0x04, 0x01, counting(29), FrameEncoding::HexText);
    std::string decoded;
    // The pairs stop before the final CR: 66 digits decode to 33 bytes.
    for (std::size_t i = 0; i + 1 < frame.size(); i += 2)
        decoded.push_back(static_cast<char>(hexPairValue(frame[i], frame[i + 1])));
    ASSERT_EQ(decoded.size(), 33u);
    EXPECT_EQ(static_cast<std::uint8_t>(decoded.back()), crc8(decoded.substr(0, 32)));
    // With this CRC, a block followed by its own CRC always checks to zero.
    EXPECT_EQ(crc8(decoded), 0); // a block followed by its own CRC checks to zero
}

} // namespace
} // namespace tx

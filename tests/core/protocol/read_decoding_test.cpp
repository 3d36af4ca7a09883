/*
 * Tests decodeReadReply, which turns a module's read reply into bytes and a result code. The reply
 * may start with a "READ" CR echo. The hexadecimal pairs end with a checksum pair and K trailer
 * pairs. The decoder maps a bad sum or malformed digits to 21, an empty reply to 22 and, when
 * asked to check, an unknown-order reply to 29. image() builds well-formed replies so each case
 * can change one thing.
 */
#include <gtest/gtest.h>

#include "core/protocol/hex.h"
#include "core/protocol/read_transaction.h"

namespace tx {
namespace {

// A read reply for `data`: its hexadecimal text, the checksum pair and K trailer pairs.
std::string image(const std::string& data, int trailerPairs = 4) {
    // The checksum is the sum of the data bytes modulo 256: for 01 02 F0 it is 0x01 + 0x02 + 0xF0
    // = 0xF3.
    std::uint8_t sum = 0;
    for (unsigned char c : data) sum = static_cast<std::uint8_t>(sum + c);
    std::string text = toHex(data);
    appendHex(text, sum);
    // For the default data and K = 4 the result is "0102F0F3" followed by four "0D" pairs.
    for (int i = 0; i < trailerPairs; ++i) text += "0D";
    return text;
}

TEST(ReadDecoding, Cases) {
    const std::string good = image("\x01\x02\xF0");
    std::string lower = good;
    lower[5] = 'f'; // "F0" becomes "f0"
    std::string corrupt = good;
    // The first byte becomes 0x02 while the checksum pair still says 0xF3, so the decoder must
    // report 21.
    corrupt[1] = '2';
    struct Case {
        const char* name;
        std::string reply;
        int k;
        bool checkUnknown;
        std::uint8_t code;
        std::size_t bytes;
    } cases[] = {
        {"good", good, 4, true, 0, 4},
        {"echo removed", "READ\r" + good, 4, true, 0, 4},
        {"K of 3 leaves one trailer pair as data", image("\x01\x02\xF0", 3), 3, true, 0, 4},
        {"lower-case digits", lower, 4, true, 21, 4},
        {"one wrong digit", corrupt, 4, true, 21, 4},
        {"empty", "", 4, true, 22, 0},
        {"echo only", "READ\r", 4, true, 22, 0},
        {"unknown order", "READ\rUNKNOWNORDER\r", 4, true, 29, 0},
        {"unknown order not tested", "UNKNOWNORDER\r", 3, false, 21, 3},
        {"too short for its trailer", "0D0D0D", 4, true, 21, 0},
        {"exactly the trailer", "0D0D0D0D", 4, true, 21, 0},
        {"odd length", good + "0", 4, true, 0, 4},
    };
    for (const Case& c : cases) {
        // The byte count includes the checksum byte: three data bytes give 4, and failures with no
        // decodable data give 0.
        const ReadDecoding d = decodeReadReply(c.reply, c.k, c.checkUnknown);
        EXPECT_EQ(d.code, c.code) << c.name;
        EXPECT_EQ(d.image.bytes.size(), c.bytes) << c.name;
    }
    const ReadDecoding d = decodeReadReply("READ\r" + good, 4, true);
    // at() counts from 1: positions 1 to 3 hold the data, 4 the checksum, and a position past the
    // end reads as 0.
    EXPECT_EQ(d.image.at(1), 0x01);
    EXPECT_EQ(d.image.at(3), 0xF0);
    EXPECT_EQ(d.image.at(4), 0xF3);
    EXPECT_EQ(d.image.at(5), 0);
}

// The pair count is taken modulo 256, as the module family's byte counter does: 256 pairs decode
// nothing and are refused, 257 decode only the first.
TEST(ReadDecoding, PairCountWrapsAt256) {
    // 259 pairs wrap to a count of 3, which equals K and leaves no data, so the reply is refused
    // with 21.
    EXPECT_EQ(decodeReadReply(std::string(2 * (256 + 3), '0'), 3, true).code, 21);
    // 260 pairs wrap to 4; after three trailer pairs one zero byte remains, and it matches the
    // zero sum of no data.
    const ReadDecoding d = decodeReadReply(std::string(2 * (257 + 3), '0'), 3, true);
    EXPECT_EQ(d.code, 0);
    EXPECT_EQ(d.image.bytes.size(), 1u);
}

} // namespace
} // namespace tx

/*
 * Tests MemoryImage's 16 × 16 grid mapping, headings, hints, key input and byte parsing, then the
 * service helpers built on it. decodedRead produces a synthetic decoded service read that holds
 * the integrity pair at a page's integrityAddress, followed by the reference byte and a byte sum.
 * applyServiceRead fills the image from it, integrityDamaged and repairIntegrity check and restore
 * the pair, and serviceBlockData checks the cells before building a write.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/service/service_image.h"
#include "filled_image.h"

namespace tx {
namespace {

TEST(MemoryImage, CellsHeadingsAndHints) {
    struct Case {
        GridCell cell;
        int address;
    } cases[] = {{{1, 1}, 0}, {{2, 1}, 1}, {{16, 1}, 15}, {{1, 2}, 16}, {{15, 3}, 46}, {{16, 16}, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(MemoryImage::address(c.cell), c.address);
        EXPECT_EQ(MemoryImage::cellOf(c.address), c.cell);
        EXPECT_EQ(MemoryImage::hint(c.cell), std::to_string(c.address));
    }
    // Row 0 gives the column heading column − 1 in two hex digits; column 0 gives the row heading
    // (row − 1) × 16, so row 2 gives "10" and row 16 gives "F0".
    EXPECT_EQ(MemoryImage::heading({1, 0}), "00");
    EXPECT_EQ(MemoryImage::heading({16, 0}), "0F");
    EXPECT_EQ(MemoryImage::heading({0, 2}), "10");
    EXPECT_EQ(MemoryImage::heading({0, 16}), "F0");
    EXPECT_EQ(MemoryImage::heading({0, 0}), "");
}

TEST(MemoryImage, KeyPressRule) {
    struct Case {
        const char* before;
        char key;
        const char* after;
    } cases[] = {
        {"", '7', "7"},  {"7", 'a', "7A"},  {"7A", 'F', "F"}, // a full cell starts again
        {"7", 'g', "7"}, {"7A", 'x', "7A"}, {"", ' ', ""},    // other keys change nothing
        {"", 'f', "F"},
    };
    // Valid keys are hex digits, taken in upper case; a third digit starts the cell again.
    for (const Case& c : cases) {
        MemoryImage image;
        image.setText(5, c.before);
        image.keyPress(5, c.key);
        EXPECT_EQ(image.text(5), c.after) << c.before << " + " << c.key;
    }
}

TEST(MemoryImage, ByteNeedsTwoValidDigits) {
    MemoryImage image;
    // byte() needs exactly two upper-case hex digits: "0a" fails even though a typed 'a' would
    // become 'A'.
    const std::pair<const char*, int> cases[] = {{"FD", 0xFD}, {"0a", -1}, {"F", -1}, {"", -1}, {"G1", -1}};
    for (auto [text, value] : cases) {
        image.setText(3, text);
        const auto b = image.byte(3);
        EXPECT_EQ(b ? int{*b} : -1, value) << text;
    }
}

// A decoded service read: `shown` bytes, the reference byte, the checksum.
std::vector<std::uint8_t> decodedRead(int shown, std::uint8_t reference, int integrityAddress) {
    std::vector<std::uint8_t> d;
    for (int i = 0; i < shown; ++i) d.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    // Address a sits at d[a − 1], so the reference goes at integrityAddress and reference − 27
    // (mod 256) goes at the next address.
    d[integrityAddress - 1] = reference;
    d[integrityAddress] = static_cast<std::uint8_t>(reference - 27);
    d.push_back(reference);
    std::uint8_t sum = 0;
    for (std::uint8_t b : d) sum = static_cast<std::uint8_t>(sum + b);
    // The byte sum mod 256 is appended after the reference.
    d.push_back(sum);
    return d;
}

TEST(ServiceRead, FillsFromAddressOneAndChecksTheCopies) {
    struct Case {
        int page;
        std::uint8_t reference;
    } cases[] = {{40, 0x9C}, {20, 27}, {60, 0x80}, {60, 0x05}}; // 0x05 − 27 wraps to 0xEA
    for (const Case& c : cases) {
        const ServicePage& page = *servicePage(c.page);
        const std::vector<std::uint8_t> d =
            decodedRead(page.type->serviceBlockLength, c.reference, page.integrityAddress);
        MemoryImage image;
        image.setText(0, "Z");
        // The read returns the reference byte and fills addresses 1 to serviceBlockLength only.
        ASSERT_EQ(applyServiceRead(d, image), c.reference);
        // Address 0 is outside the read and keeps its text.
        EXPECT_EQ(image.text(0), "Z");
        EXPECT_EQ(image.byte(1), d[0]);
        EXPECT_EQ(image.byte(page.type->serviceBlockLength), d[page.type->serviceBlockLength - 1]);
        EXPECT_EQ(image.text(page.type->serviceBlockLength + 1), "") << "the reference byte is not shown";
        EXPECT_FALSE(integrityDamaged(page, image, c.reference)) << c.page;

        // One more than reference − 27 at the second copy is enough to count as damage.
        image.setByte(page.integrityAddress + 1, static_cast<std::uint8_t>(c.reference - 26));
        EXPECT_TRUE(integrityDamaged(page, image, c.reference));
        repairIntegrity(page, image, c.reference);
        EXPECT_FALSE(integrityDamaged(page, image, c.reference));
    }
    MemoryImage image;
    const std::uint8_t one[] = {0x42};
    // A single byte is too short to hold a read and yields no reference.
    EXPECT_FALSE(applyServiceRead(one, image));
}

using test::filledImage;

TEST(ServiceWrite, CellWithoutTwoDigitsRefusesTheWrite) {
    for (const char* text : {"", "7", "7g", "7a"}) {
        // The rest of the block holds valid bytes, so only cell 47 can refuse the write.
        MemoryImage image = filledImage(95);
        image.setText(47, text);
        const ServiceBlock b = serviceBlockData(*servicePage(40), image);
        EXPECT_TRUE(b.data.empty());
        // Address 47 is {16, 3}: row heading (3 − 1) × 16 = 0x20, column heading 16 − 1 = 0F.
        EXPECT_EQ(b.error, "Buňka na adrese 47 (řádek 20, sloupec 0F) neobsahuje dvě hexadecimální číslice. "
                           "Data nebyla zapsána !!!");
    }
    // Cells past the block are not sent and not checked.
    MemoryImage image = filledImage(95);
    image.setText(96, "x");
    const ServiceBlock b = serviceBlockData(*servicePage(30), image);
    EXPECT_EQ(b.error, "");
    // The block for page 30 is 95 bytes, so the invalid cell at 96 is not looked at.
    EXPECT_EQ(b.data.size(), 95u);
    // The last byte is 95 × 3 = 285, which is 29 mod 256.
    EXPECT_EQ(b.data[94], 95 * 3 % 256);
}

} // namespace
} // namespace tx

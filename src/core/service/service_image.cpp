/*
 * Links service reads and writes to the memory image. applyServiceRead copies a read into the
 * cells from address 1 and returns the reference byte. integrityDamaged and repairIntegrity
 * compare or rewrite the page's two integrity cells against that byte. serviceBlockData turns
 * cells 1 .. block length back into bytes, refusing at the first cell that does not spell a byte.
 */
#include "core/service/service_image.h"

#include "core/protocol/hex.h"

namespace tx {

std::optional<std::uint8_t> applyServiceRead(std::span<const std::uint8_t> decoded, MemoryImage& image) {
    if (decoded.size() < 2) return std::nullopt;
    const std::size_t shown = decoded.size() - 2;
    // The bound i + 1 < kCells keeps writes within addresses 1..255; a longer read drops the extra
    // bytes.
    for (std::size_t i = 0; i < shown && i + 1 < MemoryImage::kCells; ++i)
        image.setByte(static_cast<int>(i + 1), decoded[i]);
    // With 5 decoded bytes, cells 1..3 get bytes 0..2, byte 3 is returned as the reference, and
    // byte 4, the checksum, is not used.
    return decoded[shown];
}

namespace {
std::string hexText(std::uint8_t value) {
    std::string t;
    appendHex(t, value);
    return t;
}
std::uint8_t secondCopy(std::uint8_t reference) {
    // Wraps modulo 256: a reference of 10 gives 10 − 27 = −17, that is 239.
    return static_cast<std::uint8_t>(reference - 27);
}
} // namespace

bool integrityDamaged(const ServicePage& page, const MemoryImage& image, std::uint8_t reference) {
    // The comparison is on text, so a cell spelling the right byte in lowercase, as a loaded file
    // can hold, counts as damaged.
    return image.text(page.integrityAddress) != hexText(reference) ||
           image.text(page.integrityAddress + 1) != hexText(secondCopy(reference));
}

void repairIntegrity(const ServicePage& page, MemoryImage& image, std::uint8_t reference) {
    image.setByte(page.integrityAddress, reference);
    image.setByte(page.integrityAddress + 1, secondCopy(reference));
}

std::string invalidCellText(int address) {
    const GridCell cell = MemoryImage::cellOf(address);
    // Address 35 is column 4, row 3, and is named as row "20", column "03".
    return "Buňka na adrese " + std::to_string(address) + " (řádek " + MemoryImage::heading({0, cell.row}) +
           ", sloupec " + MemoryImage::heading({cell.column, 0}) +
           ") neobsahuje dvě hexadecimální číslice. Data nebyla zapsána !!!";
}

ServiceBlock serviceBlockData(const ServicePage& page, const MemoryImage& image) {
    ServiceBlock out;
    for (int address = 1; address <= page.type->serviceBlockLength; ++address) {
        const std::optional<std::uint8_t> value = image.byte(address);
        // The first bad cell ends the loop, and the returned block then carries no data.
        if (!value) return {{}, invalidCellText(address)};
        out.data.push_back(*value);
    }
    return out;
}

} // namespace tx

/*
 * Implements the grid's texts: headings and hints from grid positions, conversion between cell
 * text and bytes through the hex helpers, and key-by-key editing. Cells are reached with at(), so
 * an address outside 0..255 throws std::out_of_range.
 */
#include "core/service/memory_image.h"

#include "core/protocol/hex.h"

namespace tx {

std::string MemoryImage::heading(GridCell cell) {
    std::string out;
    // Column 3 gives "02"; row 3 gives (3 − 1)·16 = 32, shown as "20".
    if (cell.row == 0 && cell.column >= 1)
        appendHex(out, static_cast<std::uint8_t>(cell.column - 1));
    else if (cell.column == 0 && cell.row >= 1)
        appendHex(out, static_cast<std::uint8_t>((cell.row - 1) * kSide));
    return out;
}

std::string MemoryImage::hint(GridCell cell) {
    // Column 1, row 2 gives address 16, shown as "16".
    return std::to_string(address(cell) % kCells);
}

void MemoryImage::setText(int address, std::string_view text) {
    cells_.at(address) = std::string(text.substr(0, 2));
}

void MemoryImage::setByte(int address, std::uint8_t value) {
    std::string text;
    appendHex(text, value);
    cells_.at(address) = text;
}

std::optional<std::uint8_t> MemoryImage::byte(int address) const {
    const std::string& t = cells_.at(address);
    if (t.size() != 2 || hexDigitValue(t[0]) < 0 || hexDigitValue(t[1]) < 0) return std::nullopt;
    return hexPairValue(t[0], t[1]);
}

bool MemoryImage::keyPress(int address, char key) {
    if (key >= 'a' && key <= 'f') key = static_cast<char>(key - 'a' + 'A');
    if (hexDigitValue(key) < 0) return false;
    std::string& t = cells_.at(address);
    // A third key starts a new value: "A3" followed by '5' gives "5".
    if (t.size() >= 2) t.clear();
    t.push_back(key);
    return true;
}

} // namespace tx

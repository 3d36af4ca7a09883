#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

// A grid position: column and row 1..16 are cells, column 0 and row 0 the headings.
struct GridCell {
    int column;
    int row;
    bool operator==(const GridCell&) const = default;
};

// The service view of a module's data memory: 16 x 16 cells, the cell in column c and row r
// standing for address 16·(r − 1) + (c − 1). Each cell keeps its text as typed (0 to 2
// characters); a byte is only what two valid digits spell. Address 0 is shown but never read
// from or written to the module. The image starts disabled; a service read or an EEPROM file load
// enables it, and only an enabled image may be written to the module or saved.
class MemoryImage {
public:
    static constexpr int kCells = 256;
    static constexpr int kSide = 16;

    static int address(GridCell cell) { return kSide * (cell.row - 1) + (cell.column - 1); }
    static GridCell cellOf(int address) { return {address % kSide + 1, address / kSide + 1}; }
    // Heading texts: columns "00".."0F", rows "00".."F0"; the corner is empty.
    static std::string heading(GridCell cell);
    // The hint of a selected cell: its address in decimal.
    static std::string hint(GridCell cell);

    const std::string& text(int address) const { return cells_.at(address); }
    // Keeps the first two characters.
    void setText(int address, std::string_view text);
    // Two uppercase hexadecimal digits.
    void setByte(int address, std::uint8_t value);
    // The byte the cell's text spells, or nothing unless it holds exactly two valid digits.
    std::optional<std::uint8_t> byte(int address) const;

    // A key typed into a cell: a full cell starts again, "0"-"9" and "A"-"F" are appended,
    // "a"-"f" appended in upper case. Any other key leaves the cell as it is. Returns whether the
    // key was taken.
    bool keyPress(int address, char key);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    bool operator==(const MemoryImage&) const = default;

private:
    std::array<std::string, kCells> cells_{};
    bool enabled_ = false;
};

} // namespace tx

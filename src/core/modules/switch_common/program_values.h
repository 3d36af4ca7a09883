#pragma once

#include "core/modules/switch_common/block_values.h"

#include <cstdint>
#include <vector>

namespace tx {

inline constexpr int kProgramSteps = 20;

// The program block of a switch generation: a grid of outputs × 20 steps stored one byte per step
// (bit j − 1 = output j) from the block's address on, followed by the fields of `block`.
struct ProgramTable {
    BlockTable block;      // program fields (step duration, modes ...) at their addresses
    int outputs;           // 8, 4 or 2
    int cellDefaultEvery;  // settings default: cell n is on when n is a multiple of this
    bool cellsFirstOnLoad; // order of applying the settings keys at start-up
    int cellCount() const { return outputs * kProgramSteps; }
};

// Control states of a program page: the grid cells (numbered from 1 as the check boxes are:
// cell c is output ((c − 1) mod outputs) + 1 in step ((c − 1) div outputs) + 1) and the fields.
class ProgramValues {
public:
    explicit ProgramValues(const ProgramTable& table); // all cells clear, fields at start values
    const ProgramTable& table() const { return *table_; }

    bool cell(int number) const { return cells_.at(static_cast<std::size_t>(number - 1)); }
    void setCell(int number, bool on) { cells_.at(static_cast<std::size_t>(number - 1)) = on; }
    // Cell of output `output` (1-based) in step `step` (1-based).
    bool at(int output, int step) const { return cell(table_->outputs * (step - 1) + output); }
    const std::vector<bool>& cells() const { return cells_; }
    void setCells(const std::vector<bool>& cells); // must hold cellCount() entries
    bool anyCellSet() const;

    BlockValues fields;

    std::vector<std::uint8_t> pack() const;
    // From a read image (address k at image[k − 1]); false and nothing changed when too short.
    bool unpack(const std::vector<std::uint8_t>& image);

    // Settings keys "ChB" + cell number (booleans), then the fields, in the block's section.
    void load(const IniFile& ini);
    void store(IniFile& ini) const;

    bool operator==(const ProgramValues& o) const { return cells_ == o.cells_ && fields == o.fields; }

private:
    const ProgramTable* table_;
    std::vector<bool> cells_;
};

} // namespace tx

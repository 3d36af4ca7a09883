/*
 * Holds a switch page's program grid and fields, and converts them to and from the module image
 * and the settings file. Cells are numbered from 1 in one flat vector, with the outputs of a step
 * next to each other. pack and unpack map each step to one byte, bit out - 1 for each output. load
 * and store use the "ChB" + number keys. The object keeps a pointer to its ProgramTable, so the
 * table must outlive it.
 */
#include "core/modules/switch_common/program_values.h"

#include "core/settings/ini_file.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tx {

ProgramValues::ProgramValues(const ProgramTable& table)
    : fields(table.block), table_(&table), cells_(static_cast<std::size_t>(table.cellCount()), false) {}

void ProgramValues::setCells(const std::vector<bool>& cells) {
    // A count that does not match throws rather than resizing, so callers such as applyProgramFile
    // resize before calling.
    if (cells.size() != cells_.size())
        throw std::invalid_argument("cell count does not match the program grid");
    cells_ = cells;
}

bool ProgramValues::anyCellSet() const {
    return std::find(cells_.begin(), cells_.end(), true) != cells_.end();
}

std::vector<std::uint8_t> ProgramValues::pack() const {
    std::vector<std::uint8_t> bytes = fields.pack();
    // The step bytes overwrite the first 20 entries of the packed fields; e.g. a step with outputs
    // 1 and 3 on gives 0b101 = 5, and .at throws when the packed fields are shorter than 20 bytes.
    for (int step = 1; step <= kProgramSteps; ++step) {
        std::uint8_t b = 0;
        for (int out = 1; out <= table_->outputs; ++out)
            if (at(out, step)) b |= static_cast<std::uint8_t>(1u << (out - 1));
        bytes.at(static_cast<std::size_t>(step - 1)) = b;
    }
    return bytes;
}

bool ProgramValues::unpack(const std::vector<std::uint8_t>& image) {
    const BlockTable& block = table_->block;
    // The length test comes before any cell changes, so an image too short for the block leaves
    // the grid untouched.
    if (image.size() < static_cast<std::size_t>(block.address - 1 + block.length)) return false;
    for (int step = 1; step <= kProgramSteps; ++step) {
        // Address k sits at image[k - 1], so step 1, at the block address itself, is image[address
        // - 1].
        std::uint8_t b = image[static_cast<std::size_t>(block.address - 2 + step)];
        for (int out = 1; out <= table_->outputs; ++out)
            setCell(table_->outputs * (step - 1) + out, (b >> (out - 1)) & 1);
    }
    return fields.unpack(image);
}

void ProgramValues::load(const IniFile& ini) {
    const std::string_view section = table_->block.section;
    for (int c = 1; c <= table_->cellCount(); ++c)
        setCell(c, ini.readBool(section, "ChB" + std::to_string(c), c % table_->cellDefaultEvery == 0));
    fields.load(ini);
}

void ProgramValues::store(IniFile& ini) const {
    const std::string_view section = table_->block.section;
    for (int c = 1; c <= table_->cellCount(); ++c) ini.writeBool(section, "ChB" + std::to_string(c), cell(c));
    fields.store(ini);
}

} // namespace tx

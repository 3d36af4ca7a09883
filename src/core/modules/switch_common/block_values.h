#pragma once

#include "core/modules/switch_common/field_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class IniFile;

// The control states of one block (combo index or −1, positions), one per field of its table.
// Setting a value clamps it as the control would. The table must outlive the object.
class BlockValues {
public:
    explicit BlockValues(const BlockTable& table); // start values
    const BlockTable& table() const { return *table_; }

    int get(int field) const { return values_.at(static_cast<std::size_t>(field)); }
    void set(int field, int value);
    // Value of the field with this control name; throws std::out_of_range for an unknown name.
    int get(std::string_view control) const;
    void set(std::string_view control, int value);

    // The Default button: every field with a default value takes it; the others stay.
    void applyDefaults();
    // Controls of required combos that have no selection, in table order.
    std::vector<std::string_view> missingSelections() const;

    // The `length` bytes of the block in address order.
    std::vector<std::uint8_t> pack() const;
    // Takes the block's bytes from a read image (address k at image[k − 1]). Returns false and
    // changes nothing when the image is too short to hold the block.
    bool unpack(const std::vector<std::uint8_t>& image);

    // Settings: every keyed field from the block's section, with its default when missing or bad.
    void load(const IniFile& ini);
    // Writes every keyed field into the block's section, in table order. Bit fields that share a
    // key are written as one text of "1"/"0" characters in table order (see bitText).
    void store(IniFile& ini) const;
    // The text of the bit fields with settings key `key`: "1" or "0" for each, in table order.
    std::string bitText(std::string_view key) const;

    bool operator==(const BlockValues& other) const { return values_ == other.values_; }

private:
    const BlockTable* table_;
    std::vector<int> values_;
};

// The byte a field's value is sent as, and the value a byte is read back as.
std::uint8_t encodeField(const Field& f, int value);
int decodeField(const Field& f, std::uint8_t byte);

} // namespace tx

/*
 * Holds one block's control values beside its field table and moves them between three forms: the
 * editor's clamped values, the module's bytes and the settings file. Values start from each
 * field's start value, and set() clamps every later change through clampToField. pack() and
 * unpack() convert to and from block bytes via encodeField and decodeField. load() and store() use
 * the block's settings section, where bit fields that share a key travel as one text of digits
 * placed by bitPlace. The table is held by pointer and must outlive the object.
 */
#include "core/modules/switch_common/block_values.h"

#include "core/settings/ini_file.h"

#include <stdexcept>
#include <string>

namespace tx {

// One value per field in table order, so values_[i] always belongs to fields[i]; start values are
// taken without clamping.
BlockValues::BlockValues(const BlockTable& table) : table_(&table) {
    values_.reserve(table.fields.size());
    for (const Field& f : table.fields) values_.push_back(f.start);
}

// Clamps as the control would: a combo of three items given 5 stores −1, and a position of range
// 0..100 given 150 stores 100.
void BlockValues::set(int field, int value) {
    const Field& f = table_->fields[static_cast<std::size_t>(field)];
    values_.at(static_cast<std::size_t>(field)) = clampToField(f, value);
}

static int checkedIndex(const BlockTable& t, std::string_view control) {
    int i = fieldIndex(t.fields, control);
    if (i < 0) throw std::out_of_range("no field " + std::string(control));
    return i;
}

int BlockValues::get(std::string_view control) const {
    return get(checkedIndex(*table_, control));
}

void BlockValues::set(std::string_view control, int value) {
    set(checkedIndex(*table_, control), value);
}

// Goes through set(), so defaults are clamped like any other value.
void BlockValues::applyDefaults() {
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (table_->fields[i].defaultValue) set(static_cast<int>(i), *table_->fields[i].defaultValue);
}

std::vector<std::string_view> BlockValues::missingSelections() const {
    std::vector<std::string_view> missing;
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (table_->fields[i].required && values_[i] < 0) missing.push_back(table_->fields[i].control);
    return missing;
}

// Index −1 (no selection) casts to 0xFF. Scaled divides: position 250 with factor 10 sends 25.
// ThresholdLow 1248 sends (1376 − 1248) / 32 = 4, and ThresholdHigh 1760 sends (1760 − 1632) / 32
// = 4. OneBased item 0 sends 1. Bit sends its mask or 0, so pack() can OR it into a shared byte.
std::uint8_t encodeField(const Field& f, int value) {
    switch (f.wire) {
    case Wire::Index:
    case Wire::IndexOrZero:
    case Wire::Raw:
    case Wire::Word16: // the low byte; pack() adds the high one
        return static_cast<std::uint8_t>(value);
    case Wire::Scaled:
        return static_cast<std::uint8_t>(value / f.factor);
    case Wire::ThresholdLow:
        return static_cast<std::uint8_t>((kLowerThresholdMax - value) / 32);
    case Wire::ThresholdHigh:
        return static_cast<std::uint8_t>((value - kUpperThresholdMin) / 32);
    case Wire::Constant:
        return static_cast<std::uint8_t>(f.factor);
    case Wire::Flag:
        return value != 0 ? 1 : 0;
    case Wire::OneBased:
        return static_cast<std::uint8_t>(value + 1);
    case Wire::Bit:
        return static_cast<std::uint8_t>(value == 1 ? f.factor : 0);
    }
    return 0;
}

// Any byte above readAbove gives readFallback before decoding. Otherwise decoding inverts
// encodeField and clamps: ThresholdLow byte 4 gives 1376 − 128 = 1248, and OneBased byte 0 gives
// −1, which a combo keeps as no selection. Constant gives 0.
int decodeField(const Field& f, std::uint8_t byte) {
    if (byte > f.readAbove) return f.readFallback;
    switch (f.wire) {
    case Wire::IndexOrZero:
        return byte <= f.maximum ? byte : 0;
    case Wire::Index:
    case Wire::Raw:
    case Wire::Word16: // the low byte alone; unpack() joins both
        return clampToField(f, byte);
    case Wire::Scaled:
        return clampToField(f, byte * f.factor);
    case Wire::ThresholdLow:
        return clampToField(f, kLowerThresholdMax - 32 * byte);
    case Wire::ThresholdHigh:
        return clampToField(f, kUpperThresholdMin + 32 * byte);
    case Wire::Flag:
        return byte != 0 ? 1 : 0;
    case Wire::OneBased:
        return clampToField(f, byte - 1);
    case Wire::Bit:
        return (byte & f.factor) != 0 ? 1 : 0;
    case Wire::Constant:
        break;
    }
    return 0;
}

// Starts from zeros so that the bit fields of one byte can be ORed in; each field's byte sits at
// its address minus the block address.
std::vector<std::uint8_t> BlockValues::pack() const {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(table_->length), 0);
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Field& f = table_->fields[i];
        const auto at = static_cast<std::size_t>(f.address - table_->address);
        // Bit fields share their byte; every other field owns its byte alone (a word its two).
        bytes.at(at) |= encodeField(f, values_[i]);
        if (f.wire == Wire::Word16) bytes.at(at + 1) = static_cast<std::uint8_t>(values_[i] >> 8);
    }
    return bytes;
}

bool BlockValues::unpack(const std::vector<std::uint8_t>& image) {
    // Image index is address − 1, so the block ends at image[address − 2 + length]; a shorter
    // image is rejected before any value changes.
    if (image.size() < static_cast<std::size_t>(table_->address - 1 + table_->length)) return false;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Field& f = table_->fields[i];
        const auto at = static_cast<std::size_t>(f.address - 1);
        // Word16 joins both bytes without decodeField and its readAbove check; Constant fields
        // keep their values.
        if (f.wire == Wire::Word16)
            values_[i] = clampToField(f, image[at] | image[at + 1] << 8);
        else if (f.hasControl())
            values_[i] = decodeField(f, image[at]);
    }
    return true;
}

// Bit fields that share a settings key are one text value, a character "1" or "0" per field in
// table order. The place of field `i` in its key's text; -1 when it is not a keyed bit field.
static int bitPlace(const BlockTable& t, std::size_t i) {
    const Field& f = t.fields[i];
    if (f.wire != Wire::Bit || f.key.empty()) return -1;
    // Counts the earlier Bit fields with the same key, so three bit fields under one key get
    // places 0, 1 and 2.
    int place = 0;
    for (std::size_t j = 0; j < i; ++j)
        if (t.fields[j].wire == Wire::Bit && t.fields[j].key == f.key) ++place;
    return place;
}

void BlockValues::load(const IniFile& ini) {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Field& f = table_->fields[i];
        if (f.key.empty()) continue;
        if (const int place = bitPlace(*table_, i); place >= 0) {
            // Only a "1" switches on; a text too short leaves the rest off.
            const std::string text = ini.readString(table_->section, f.key, "");
            set(static_cast<int>(i),
                static_cast<std::size_t>(place) < text.size() && text[place] == '1' ? 1 : 0);
        } else {
            set(static_cast<int>(i), ini.readInt(table_->section, f.key, f.settingsDefault));
        }
    }
}

std::string BlockValues::bitText(std::string_view key) const {
    std::string text;
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (table_->fields[i].wire == Wire::Bit && table_->fields[i].key == key)
            text += values_[i] == 1 ? '1' : '0';
    return text;
}

void BlockValues::store(IniFile& ini) const {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Field& f = table_->fields[i];
        if (f.key.empty()) continue;
        // The shared text is written once, at place 0, because it already holds every bit field of
        // that key; fields at later places write nothing.
        if (const int place = bitPlace(*table_, i); place == 0)
            ini.writeString(table_->section, f.key, bitText(f.key));
        else if (place < 0)
            ini.writeInt(table_->section, f.key, values_[i]);
    }
}

} // namespace tx

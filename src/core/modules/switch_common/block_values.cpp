#include "core/modules/switch_common/block_values.h"

#include "core/settings/ini_file.h"

#include <stdexcept>
#include <string>

namespace tx {

BlockValues::BlockValues(const BlockTable& table) : table_(&table) {
    values_.reserve(table.fields.size());
    for (const Field& f : table.fields) values_.push_back(f.start);
}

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
    }
    return 0;
}

int decodeField(const Field& f, std::uint8_t byte) {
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
    case Wire::Constant:
        break;
    }
    return 0;
}

std::vector<std::uint8_t> BlockValues::pack() const {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(table_->length), 0);
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Field& f = table_->fields[i];
        const auto at = static_cast<std::size_t>(f.address - table_->address);
        bytes.at(at) = encodeField(f, values_[i]);
        if (f.wire == Wire::Word16) bytes.at(at + 1) = static_cast<std::uint8_t>(values_[i] >> 8);
    }
    return bytes;
}

bool BlockValues::unpack(const std::vector<std::uint8_t>& image) {
    if (image.size() < static_cast<std::size_t>(table_->address - 1 + table_->length)) return false;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Field& f = table_->fields[i];
        const auto at = static_cast<std::size_t>(f.address - 1);
        if (f.wire == Wire::Word16)
            values_[i] = clampToField(f, image[at] | image[at + 1] << 8);
        else if (f.hasControl())
            values_[i] = decodeField(f, image[at]);
    }
    return true;
}

void BlockValues::load(const IniFile& ini) {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Field& f = table_->fields[i];
        if (!f.key.empty()) set(static_cast<int>(i), ini.readInt(table_->section, f.key, f.settingsDefault));
    }
}

void BlockValues::store(IniFile& ini) const {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Field& f = table_->fields[i];
        if (!f.key.empty()) ini.writeInt(table_->section, f.key, values_[i]);
    }
}

} // namespace tx

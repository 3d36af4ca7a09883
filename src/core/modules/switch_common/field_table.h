#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tx {

// How a field's control value travels in its module byte.
enum class Wire {
    Index,         // combo item index as is (−1, no selection, goes out as 0xFF)
    IndexOrZero,   // as Index, but a read byte outside the list selects item 0
    Raw,           // position as is
    Scaled,        // position div factor; read back as byte × factor
    ThresholdLow,  // lower stick threshold L: (1376 − L) div 32; read back as 1376 − 32·byte
    ThresholdHigh, // upper stick threshold R: (R − 1632) div 32; read back as 1632 + 32·byte
    Constant,      // a fixed byte (`factor`) with no control; skipped on reading
    Word16,        // position as a 16-bit word: low byte at the address, high byte at the next
    Flag,          // check box: 1 when checked, 0 when not; any non-zero byte reads as checked
    OneBased,      // combo item index + 1 (a channel number); read back as byte − 1
    Bit,           // an on/off control in one bit (mask `factor`) of a byte that others share
};

// One control of a module block: what the editor shows, what the settings file stores, what the
// module receives. Combo boxes have `items`; position controls (up-down, track bar) a range.
struct Field {
    std::string_view control; // control name, e.g. "cbProg40"; empty for a Constant
    std::string_view key;     // settings key; empty for a Constant
    std::span<const std::string_view> items;
    int minimum = 0, maximum = 0, step = 1;
    int start = 0;                   // value when the program starts
    std::optional<int> defaultValue; // value the Default button sets; nullopt leaves it alone
    int settingsDefault = 0;         // value when the settings file lacks the key
    int address = 0;                 // module memory address (from 1)
    Wire wire = Wire::Index;
    int factor = 1;        // Scaled: unit of one step on the wire; Constant: the byte
    bool required = false; // the block's write refuses while this combo is unselected
    // A read byte above `readAbove` (an erased 0xFF, a value the module never writes) puts
    // `readFallback` into the control instead of the decoded value.
    int readAbove = 255;
    int readFallback = 0;

    constexpr bool isCombo() const { return !items.empty(); }
    constexpr bool hasControl() const { return wire != Wire::Constant; }
};

constexpr Field comboField(std::string_view control, std::string_view key,
                           std::span<const std::string_view> items, int start,
                           std::optional<int> defaultValue, int settingsDefault, int address,
                           bool required = false, Wire wire = Wire::Index) {
    Field f;
    f.control = control;
    f.key = key;
    f.items = items;
    f.minimum = -1;
    f.maximum = static_cast<int>(items.size()) - 1;
    f.start = start;
    f.defaultValue = defaultValue;
    f.settingsDefault = settingsDefault;
    f.address = address;
    f.wire = wire;
    f.required = required;
    return f;
}

constexpr Field positionField(std::string_view control, std::string_view key, int minimum, int maximum,
                              int step, int start, std::optional<int> defaultValue, int settingsDefault,
                              int address, Wire wire, int factor = 1) {
    Field f;
    f.control = control;
    f.key = key;
    f.minimum = minimum;
    f.maximum = maximum;
    f.step = step;
    f.start = start;
    f.defaultValue = defaultValue;
    f.settingsDefault = settingsDefault;
    f.address = address;
    f.wire = wire;
    f.factor = factor;
    return f;
}

// A check box: position 0 (clear) or 1 (checked).
constexpr Field flagField(std::string_view control, std::string_view key, int start,
                          std::optional<int> defaultValue, int settingsDefault, int address) {
    return positionField(control, key, 0, 1, 1, start, defaultValue, settingsDefault, address, Wire::Flag);
}

constexpr Field constantField(int address, std::uint8_t value) {
    Field f;
    f.address = address;
    f.wire = Wire::Constant;
    f.factor = value;
    return f;
}

// An on/off control in one bit of a byte. Bit fields that share a settings key are stored as one
// text, a character per field.
constexpr Field bitField(std::string_view control, std::string_view key, int address, std::uint8_t mask) {
    Field f;
    f.control = control;
    f.key = key;
    f.maximum = 1;
    f.address = address;
    f.wire = Wire::Bit;
    f.factor = mask;
    f.defaultValue = 0;
    return f;
}

// `f` with a fallback for read bytes above `above`.
constexpr Field withReadFallback(Field f, int above, int fallback) {
    f.readAbove = above;
    f.readFallback = fallback;
    return f;
}

// Stick thresholds, shared by every switch generation.
inline constexpr int kLowerThresholdMin = 896, kLowerThresholdMax = 1376;
inline constexpr int kUpperThresholdMin = 1632, kUpperThresholdMax = 2112;
inline constexpr int kLowerThresholdStart = 1248, kUpperThresholdStart = 1760;

// A block of module memory written in one data frame: the configuration at address 1 or the
// program at address 48. `fields` lists the controls in the order of the settings file; each
// carries its own address, so packing does not depend on that order.
struct BlockTable {
    std::uint8_t typeCode;
    int address;
    int length;
    std::string_view section; // settings section
    std::span<const Field> fields;
};

// Index of the field whose control is `control`; −1 when none. Usable in static_assert.
constexpr int fieldIndex(std::span<const Field> fields, std::string_view control) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].control == control) return static_cast<int>(i);
    return -1;
}

// The value a control takes when set to `value`: a combo falls back to −1 for an index outside
// its list (as a drop-down list does), a check box is checked by any non-zero value (a stored
// boolean of −1 too), a position is clamped into its range.
constexpr int clampToField(const Field& f, int value) {
    if (f.isCombo()) return value >= -1 && value <= f.maximum ? value : -1;
    if (f.wire == Wire::Flag) return value != 0 ? 1 : 0;
    return value < f.minimum ? f.minimum : value > f.maximum ? f.maximum : value;
}

} // namespace tx

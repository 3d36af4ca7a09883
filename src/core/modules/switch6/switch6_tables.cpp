/*
 * Builds the field tables of the BASIC and EXPERT input blocks on first use and maps an output or
 * row plus a column to a field index. The tables are function-local statics, so their addresses
 * stay fixed for the life of the program. keep holds the generated control names and settings keys
 * so the tables' string views stay valid. Field order follows the settings file and fixes the
 * indices that basicField and expertField compute; each field's module address is given
 * separately.
 */
#include "core/modules/switch6/switch6_tables.h"

#include <deque>
#include <string>
#include <vector>

namespace tx {

namespace {

// Owns the generated control names and keys for the life of the program, so that the tables'
// string views stay valid.
std::string_view keep(std::string text) {
    // A deque never moves its elements on emplace_back, so views into earlier strings stay valid,
    // including short strings stored inside the string object itself.
    static std::deque<std::string> names;
    return names.emplace_back(std::move(text));
}

std::string_view numbered(const char* prefix, int n, const char* suffix) {
    return keep(prefix + std::to_string(n) + suffix);
}

std::vector<Field> basicFields() {
    std::vector<Field> fields;
    std::vector<Field> fillers;
    for (int k = 1; k <= kBasicOutputs; ++k) {
        // Each output takes eight bytes: output 1 at 32..39, output 8 at 88..95.
        const int base = 32 + 8 * (k - 1);
        const bool low = k >= 5; // outputs 5..8 start "<" 1250
        fields.push_back(comboField(numbered("cbChannelSelect_", k, "_60"), numbered("Channel", k, ""),
                                    kChannel60Items, k - 1, std::nullopt, 0, base, false, Wire::OneBased));
        fields.push_back(comboField(numbered("cbSignType_", k, "_60"), numbered("SignType", k, ""),
                                    kSign60Items, low ? 1 : 0, std::nullopt, low ? 1 : 0, base + 1));
        fields.push_back(positionField(numbered("udSwitchLimit_", k, "_60"), numbered("SwitchLimit", k, ""),
                                       1000, 2000, 10, low ? 1250 : 1750, std::nullopt, low ? 1250 : 1750,
                                       base + 2, Wire::Scaled, 10));
        const bool pwm = k <= kBasicPwmOutputs;
        if (pwm)
            fields.push_back(comboField(numbered("cbPwmChannel_", k, "_60"), numbered("PwmChannel", k, ""),
                                        kNoYes60Items, 0, std::nullopt, 0, base + 3));
        else
            fields.push_back(comboField(numbered("cbFlashInterval_", k, "_60"),
                                        numbered("FlashInterval", k, ""), kInterval60Items, 0, std::nullopt,
                                        0, base + 4));
        // The offsets 3..7 that the PWM field (offset 3) or the flash field (offset 4) does not
        // use become filler: four per output, 32 in all.
        for (int offset = 3; offset < 8; ++offset)
            if (offset != (pwm ? 3 : 4)) fillers.push_back(constantField(base + offset, kSwitch6BasicFiller));
    }
    // The fillers go after all 32 value fields so that basicField can count exactly four fields
    // per output.
    fields.insert(fields.end(), fillers.begin(), fillers.end());
    return fields;
}

// The rows as the program starts: three windows per output on the output's own channel.
struct Window {
    int from, to;
};
constexpr Window kAscending[] = {{900, 1300}, {1300, 1700}, {1700, 2100}};
constexpr Window kDescending[] = {{1700, 2100}, {1300, 1700}, {900, 1300}};
// Start indices of rows 1..24 into the PWM / state list and the interval list; row 23, for
// example, starts at interval 10 ("1000 ms").
constexpr int kStartPwm[24] = {0, 10, 10, 1, 5, 10, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0};
constexpr int kStartInterval[24] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0};

// What a row takes when the settings file lacks a key (not quite the start layout).
int settingsFrom(int row) {
    // The From default cycles 900, 1300, 1700 by row % 3, and the To default is this plus 400,
    // e.g. row 4 → 900..1300.
    return row % 3 == 1 ? 900 : row % 3 == 2 ? 1300 : 1700;
}
int settingsPwm(int row) {
    constexpr int firstSix[] = {0, 5, 10, 0, 5, 10};
    if (row <= 6) return firstSix[row - 1];
    // From row 7 on, rows 7, 10, 13 … get 0 and the others 1.
    return row % 3 == 1 ? 0 : 1;
}
int settingsInterval(int row) {
    switch (row) {
    case 2:
        return 1;
    case 3:
        return 10;
    case 5:
        return 2;
    case 6:
        return 8;
    default:
        return 0;
    }
}

std::vector<Field> expertFields() {
    std::vector<Field> fields;
    for (int n = 1; n <= kExpertRows; ++n) {
        // Each row takes six bytes from 96: row 1 at 96..101, row 24 at 234..239.
        const int base = 96 + kExpertRowBytes * (n - 1);
        // Three rows per output, so rows 1..3 have output index 0 and rows 22..24 index 7. Rows of
        // outputs 1..4 start on ascending windows and outputs 5..8 on descending ones, e.g. row 13
        // at 1700..2100.
        const int output = (n - 1) / 3;
        // Through a pointer: GCC 12 with -fsanitize=undefined picks the wrong array when a
        // conditional between two arrays is indexed directly.
        const Window* windows = output < 4 ? kAscending : kDescending;
        const Window& window = windows[(n - 1) % 3];
        // The enable box shares the channel byte's address (base + 1), matching
        // unpackSwitch6Expert, which derives the box from whether that byte is filler.
        if (n >= 2)
            fields.push_back(flagField(numbered("chbEnabled_", n, "e_60"), numbered("Enabled", n, ""), 0,
                                       std::nullopt, 0, base + 1));
        fields.push_back(comboField(numbered("cbInputSelect_", n, "e_60"), numbered("InputExpert", n, ""),
                                    kOutput60Items, output, std::nullopt, output, base, false,
                                    Wire::OneBased));
        // The channel starts on the row's own output index, but its settings default is channel 1
        // (index 0).
        fields.push_back(comboField(numbered("cbChannelSelect_", n, "e_60"), numbered("ChannelExpert", n, ""),
                                    kChannel60Items, output, std::nullopt, 0, base + 1, false,
                                    Wire::OneBased));
        fields.push_back(positionField(numbered("udSwitchLimitFrom_", n, "e_60"),
                                       numbered("SwitchLimitFrom", n, ""), 900, 2100, 10, window.from,
                                       std::nullopt, settingsFrom(n), base + 2, Wire::Scaled, 10));
        fields.push_back(positionField(numbered("udSwitchLimitTo_", n, "e_60"),
                                       numbered("SwitchLimitTo", n, ""), 900, 2100, 10, window.to,
                                       std::nullopt, settingsFrom(n) + 400, base + 3, Wire::Scaled, 10));
        fields.push_back(comboField(numbered("cbPwm_", n, "e_60"), numbered("PwmState", n, ""), kLevel60Items,
                                    kStartPwm[n - 1], std::nullopt, settingsPwm(n), base + 4));
        fields.push_back(comboField(numbered("cbInterval_", n, "e_60"), numbered("Interval", n, ""),
                                    kInterval60Items, kStartInterval[n - 1], std::nullopt,
                                    settingsInterval(n), base + 5));
    }
    return fields;
}

} // namespace

const BlockTable& switch6BasicTable() {
    static const std::vector<Field> fields = basicFields();
    static const BlockTable table{kSwitch6TypeCode, 32, 64, "Presets BASIC", fields};
    return table;
}

const BlockTable& switch6ExpertTable() {
    static const std::vector<Field> fields = expertFields();
    static const BlockTable table{kSwitch6TypeCode, 96, kExpertRows * kExpertRowBytes, "Presets EXPERT",
                                  fields};
    return table;
}

int basicField(int output, BasicColumn column) {
    // Four value fields per output, e.g. output 3's limit is field 4 × 2 + 2 = 10.
    return 4 * (output - 1) + static_cast<int>(column);
}

int expertField(int row, ExpertColumn column) {
    const int c = static_cast<int>(column);
    if (row == 1) return c - 1;
    // Row 1 has only six fields (0..5); a row n ≥ 2 starts at 6 + 7 × (n − 2), e.g. row 2's output
    // is field 7.
    return 6 + 7 * (row - 2) + c;
}

} // namespace tx

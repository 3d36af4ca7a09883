/*
 * Holds the page rules of generation 6 that never talk to the module: the views that decide what
 * the configuration, BASIC and EXPERT parts show, the BASIC preset modes, the EXPERT output rule
 * and the byte layout of the EXPERT block. setExpertOutput and setExpertPwm keep each row's PWM
 * index inside the list its output needs. unpackSwitch6Expert relies on this by setting the output
 * before it decodes the PWM byte, and packSwitch6Expert encodes that byte against the same list.
 */
#include "core/modules/switch6/switch6_rules.h"

#include "core/modules/switch4/switch4_rules.h"
#include "core/modules/switch6/switch6_tables.h"
#include "core/modules/switch_common/block_values.h"

namespace tx {

Switch6ConfigView switch6ConfigView(const BlockValues& c) {
    Switch6ConfigView v;
    // Guard item 1 turns the voltage and delay fields on, protocol item 1 (sBus) shows the
    // warning, and TypeOfConfig 0 is BASIC.
    v.voltageEnabled = c.get(sw6::VoltageGuard) == 1;
    v.voltageText = voltageAlarmText(c.get(sw6::Voltage));
    v.alarmDelayText = alarmDelayText(c.get(sw6::AlarmDelay));
    v.sbusWarningVisible = c.get(sw6::Protocol) == 1;
    v.basicTabVisible = c.get(sw6::TypeOfConfig) == 0;
    v.globalEnabled = c.get(sw6::GlobalOn) != 0;
    v.globalLimitText = microsecondsText(c.get(sw6::GlobalSwitchLimit));
    v.hysteresisText = microsecondsText(c.get(sw6::GlobalHystereze));
    return v;
}

bool ibusChannelRefused(int protocol, int channelIndex) {
    // Protocol item 0 is iBus; channel indices 14 and 15 are channels 15 and 16.
    return protocol == 0 && channelIndex >= 14;
}

std::string microsecondsText(int us) {
    return std::to_string(us) + " us";
}

Switch6BasicView switch6BasicView(const BlockValues& b) {
    Switch6BasicView v;
    for (int k = 1; k <= kBasicOutputs; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const int choice = b.get(basicField(k, BasicColumn::PwmOrFlash));
        v.limitTexts[i] = microsecondsText(b.get(basicField(k, BasicColumn::Limit)));
        if (k <= kBasicPwmOutputs) {
            // The limit is usable only while PWM is off; the LED stays on and steady,
            // kLedPwmColour with PWM and silver without.
            v.limitEnabled[i] = choice == 0;
            v.leds[i] = {true, 0, choice == 1 ? kLedPwmColour : kLedSilver};
        } else {
            // A flash output's limit is always usable; its LED lights only with a nonzero
            // interval, and blinkMs is 100 × index, e.g. index 3 ("300 ms") gives 300.
            v.limitEnabled[i] = true;
            v.leds[i] = {choice > 0, choice > 0 ? 100 * choice : 0, kLedFlashColour};
        }
    }
    return v;
}

void applyBasicPresetMode(BlockValues& b, int mode) {
    if (mode < 0 || mode > 3) return;
    for (int k = 1; k <= kBasicOutputs; ++k) {
        // Mode 2 puts every output at "<" 1250 and mode 0 only outputs 5..8; modes 1 and 3 use
        // ">".
        const bool low = mode == 2 || (mode == 0 && k >= 5);
        // Mode 3 drives all outputs from channel 1 with staggered limits, e.g. output 1 at 1200 us
        // and output 8 at 1900 us; the other modes give output k channel k.
        b.set(basicField(k, BasicColumn::Channel), mode == 3 ? 0 : k - 1);
        b.set(basicField(k, BasicColumn::Sign), low ? 1 : 0);
        b.set(basicField(k, BasicColumn::Limit), mode == 3 ? 1100 + 100 * k : low ? 1250 : 1750);
        // Mode 1 keeps the flash intervals; every mode turns PWM off.
        if (k <= kBasicPwmOutputs || mode != 1) b.set(basicField(k, BasicColumn::PwmOrFlash), 0);
    }
}

bool expertRowHoldsLevels(const BlockValues& e, int row) {
    return e.get(expertField(row, ExpertColumn::Output)) <= 1;
}

std::span<const std::string_view> expertPwmItems(const BlockValues& e, int row) {
    if (expertRowHoldsLevels(e, row)) return kLevel60Items;
    return kState60Items;
}

void setExpertPwm(BlockValues& e, int row, int index) {
    const int last = static_cast<int>(expertPwmItems(e, row).size()) - 1;
    e.set(expertField(row, ExpertColumn::Pwm), index >= -1 && index <= last ? index : -1);
}

void setExpertOutput(BlockValues& e, int row, int output) {
    const bool levelsBefore = expertRowHoldsLevels(e, row);
    e.set(expertField(row, ExpertColumn::Output), output);
    if (output < 0) return; // no output chosen: the combo keeps its list
    const bool levels = output <= 1;
    // Only a change of list resets the index, so moving a row between outputs 3..8 keeps its
    // chosen state.
    if (levels != levelsBefore) e.set(expertField(row, ExpertColumn::Pwm), levels ? 10 : 1);
}

void fitExpertPwmLists(BlockValues& e) {
    for (int row = 1; row <= kExpertRows; ++row)
        setExpertPwm(e, row, e.get(expertField(row, ExpertColumn::Pwm)));
}

ExpertRowView expertRowView(const BlockValues& e, int row) {
    ExpertRowView v;
    // Row 1 has no enable box and is always active. A PWM / state index of 0 ("0 %" or "OFF")
    // greys the interval, while −1 does not.
    v.fieldsEnabled = row == 1 || e.get(expertField(row, ExpertColumn::Enabled)) != 0;
    v.intervalEnabled = v.fieldsEnabled && e.get(expertField(row, ExpertColumn::Pwm)) != 0;
    v.fromText = microsecondsText(e.get(expertField(row, ExpertColumn::From)));
    v.toText = microsecondsText(e.get(expertField(row, ExpertColumn::To)));
    return v;
}

std::uint8_t encodeExpertPwm(bool levels, int index) {
    if (index < 0) return 0xFF; // no selection, as a combo index goes out elsewhere
    // Level indices scale to a byte, e.g. 5 → 127 and 10 → 255. decodeExpertPwm maps back with
    // (byte + 1) × 10 / 255, so 127 → 5 and 25 → 1.
    return static_cast<std::uint8_t>(levels ? index * 255 / 10 : index);
}

int decodeExpertPwm(bool levels, std::uint8_t byte) {
    return levels ? (byte + 1) * 10 / 255 : byte;
}

namespace {

int rowBase(int row) {
    return kExpertRowBytes * (row - 1); // offset of the row in the block
}

} // namespace

std::vector<std::uint8_t> packSwitch6Expert(const BlockValues& e) {
    const BlockTable& t = e.table();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(t.length), kSwitch6Filler);
    for (int row = 1; row <= kExpertRows; ++row) {
        // Rows that are not enabled stay filler throughout, which is how unpackSwitch6Expert later
        // recognises them by the channel byte; row 1 is always written.
        if (!expertRowView(e, row).fieldsEnabled) continue;
        auto at = [&](int offset) -> std::uint8_t& {
            return bytes[static_cast<std::size_t>(rowBase(row) + offset)];
        };
        auto encoded = [&](ExpertColumn c) {
            const int i = expertField(row, c);
            return encodeField(t.fields[static_cast<std::size_t>(i)], e.get(i));
        };
        at(0) = encoded(ExpertColumn::Output);
        at(1) = encoded(ExpertColumn::Channel);
        at(2) = encoded(ExpertColumn::From);
        at(3) = encoded(ExpertColumn::To);
        // The PWM / state byte bypasses encodeField because the field's items are the level list,
        // whatever list the row holds.
        at(4) = encodeExpertPwm(expertRowHoldsLevels(e, row), e.get(expertField(row, ExpertColumn::Pwm)));
        at(5) = encoded(ExpertColumn::Interval);
    }
    return bytes;
}

bool unpackSwitch6Expert(const std::vector<std::uint8_t>& image, BlockValues& e) {
    const BlockTable& t = e.table();
    // For EXPERT (address 96, length 144) the image needs at least 239 bytes.
    if (image.size() < static_cast<std::size_t>(t.address - 1 + t.length)) return false;
    BlockValues next = e;
    for (int row = 1; row <= kExpertRows; ++row) {
        auto byte = [&](int offset) {
            return image[static_cast<std::size_t>(t.address - 1 + rowBase(row) + offset)];
        };
        auto decoded = [&](ExpertColumn c, int offset) {
            const int i = expertField(row, c);
            next.set(i, decodeField(t.fields[static_cast<std::size_t>(i)], byte(offset)));
        };
        if (row >= 2) {
            const bool inUse = byte(1) != kSwitch6Filler;
            next.set(expertField(row, ExpertColumn::Enabled), inUse ? 1 : 0);
            if (!inUse) continue;
        }
        // The output is set first so the row holds the right list before its PWM byte is decoded
        // against it; any reset that setExpertOutput makes to the index is then overwritten.
        setExpertOutput(
            next, row,
            decodeField(t.fields[static_cast<std::size_t>(expertField(row, ExpertColumn::Output))], byte(0)));
        decoded(ExpertColumn::Channel, 1);
        decoded(ExpertColumn::From, 2);
        decoded(ExpertColumn::To, 3);
        setExpertPwm(next, row, decodeExpertPwm(expertRowHoldsLevels(next, row), byte(4)));
        decoded(ExpertColumn::Interval, 5);
    }
    e = next;
    return true;
}

} // namespace tx

/*
 * Turns generation-4 block values into what the page shows and enables, and adjusts values before
 * they are written. switch4ConfigView reads the configuration block through the sw4 indexes and
 * builds its texts with the two text helpers. switch4ProgramView does the same for one program.
 * keepPwmLimitsApart and switch4VoltageForWrite change values rather than describe them.
 */
#include "core/modules/switch4/switch4_rules.h"

#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/program_values.h"

#include <algorithm>

namespace tx {

std::string voltageAlarmText(int tenths, std::string_view prefix) {
    std::string digits = std::to_string(tenths);
    // The dot always goes after the first digit, so 45 with the default prefix gives "Flash ALARM
    // pod 4.5 V".
    digits.insert(1, ".");
    return std::string(prefix) + digits + " V";
}

std::string alarmDelayText(int ms) {
    return "se zpožděním " + std::to_string(ms) + " ms";
}

Switch4ConfigView switch4ConfigView(const BlockValues& c) {
    Switch4ConfigView v{};
    // Index 1 of the Program combo is the automatic-lights entry of kProg40Items.
    const bool autoLights = c.get(sw4::Program) == 1;
    const int winkers = c.get(sw4::WinkersOnOff);
    v.voltageEnabled = c.get(sw4::VoltageGuard) == 1;
    v.turnSignalModeEnabled = autoLights;
    v.cornerSpeedEnabled = autoLights;
    // The turn-signal combos serve the automatic lights program only, and follow the
    // turn-signal mode within it.
    v.turnSignalDelayEnabled = autoLights && winkers != 1;
    // WinkersOnOff has indexes 0..3. The delay stays on for 0, 2 and 3, and the warning blinkers
    // stay on for 0 and 1 only.
    v.warningBlinkersEnabled = autoLights && winkers < 2;
    v.voltageText = voltageAlarmText(c.get(sw4::Voltage));
    v.alarmDelayText = alarmDelayText(c.get(sw4::AlarmDelay));
    v.stick = stickView(c.get(sw4::CalStick), c.get(sw4::Neutral));
    return v;
}

int switch4VoltageMaximum(std::string_view hardware) {
    return hardware == "4.0" ? 55 : 75;
}

int switch4VoltageForWrite(int voltage, std::string_view hardware) {
    return hardware == "4.0" ? std::min(voltage, 55) : voltage;
}

void keepPwmLimitsApart(ProgramValues& p) {
    const int min = p.fields.get(sw4::PwmMin);
    // Only the upper limit moves: with PWM_Min 50 and PWM_Max 40, PWM_Max becomes 60.
    if (p.fields.get(sw4::PwmMax) < min + 10) p.fields.set(sw4::PwmMax, min + 10);
}

Switch4ProgramView switch4ProgramView(const ProgramValues& p) {
    const int min = p.fields.get(sw4::PwmMin), max = p.fields.get(sw4::PwmMax);
    return {sectionLabels8(p.fields.get(sw4::OnOff)),
            brightnessView(p.fields.get(sw4::Pwm)),
            stepDurationTexts(p.fields.get(sw4::TimeAxe)),
            "MIN PWM: " + std::to_string(min) + "%",
            "MAX PWM: " + std::to_string(max) + "%",
            max - 10,
            min + 10};
}

} // namespace tx

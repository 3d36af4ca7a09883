#pragma once

#include "core/modules/switch_common/preview.h"
#include "core/modules/switch_common/program_rules.h"
#include "core/modules/switch_common/stick_rules.h"

#include <string>
#include <string_view>

namespace tx {

class BlockValues;
class ProgramValues;

// What the configuration values of generation 4 decide on the page.
struct Switch4ConfigView {
    bool voltageEnabled;         // eVoltage40, udRcs40, eAlarmDelay40, udAlarmDelay40
    bool turnSignalModeEnabled;  // cbSmerovky_OnOff40
    bool cornerSpeedEnabled;     // cbCornerSpeed40
    bool turnSignalDelayEnabled; // cbProdlevaSmerovkyTime40
    bool warningBlinkersEnabled; // cbVarovneSmerovkyTime40
    std::string voltageText;     // eVoltage40
    std::string alarmDelayText;  // eAlarmDelay40
    StickView stick;
};
Switch4ConfigView switch4ConfigView(const BlockValues& config);

// `prefix` ("Flash ALARM pod " on the switch pages) and the tenths of a volt as volts ("4.5"),
// then " V".
std::string voltageAlarmText(int tenths, std::string_view prefix = "Flash ALARM pod ");
std::string alarmDelayText(int ms);

// The voltage up-down's maximum for a hardware version: 55 on "4.0", 75 otherwise.
int switch4VoltageMaximum(std::string_view hardware);
// The voltage a write sends: hardware "4.0" takes at most 55 (a value left from a "4.1").
int switch4VoltageForWrite(int voltage, std::string_view hardware);

// What the program values of generation 4 decide on the page.
struct Switch4ProgramView {
    SectionLabels sections; // lbSekce12, lbSekce34, lbSekce56, lbSekce78
    BrightnessView brightness;
    StepDurationTexts duration;
    std::string minPwmText; // eMinPWM
    std::string maxPwmText; // eMaxPWM
    int pwmMinMaximum;      // bound of udPwmMin: PWM_Max − 10
    int pwmMaxMinimum;      // bound of udPwmMax: PWM_Min + 10
};
Switch4ProgramView switch4ProgramView(const ProgramValues& program);

// Keeps PWM_Max at least PWM_Min + 10, as the two up-downs do when the lower limit is set first
// (a read, the settings file): the upper limit is raised when it lies too close.
void keepPwmLimitsApart(ProgramValues& program);

} // namespace tx

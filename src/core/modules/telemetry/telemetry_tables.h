#pragma once

#include "core/modules/switch_common/field_table.h"

#include <cstdint>
#include <string_view>

namespace tx {

// The telemetry module (hardware "1.0", page 10): the 12-byte configuration record
// TTelemetryConfig at addresses 1..12, written as raw bytes, kept in "ostrel_v10.ini".
inline constexpr std::uint8_t kTelemetryTypeCode = 1;
inline constexpr int kTelemetryPage = 10;
inline constexpr std::string_view kTelemetrySettingsFile = "ostrel_v10.ini";

inline constexpr std::string_view kProtocol10Items[] = {"iBus protokol (FlySky)", "S.port protokol (FrSky)"};
inline constexpr std::string_view kIntTemp10Items[] = {"Interní teplota - OFF", "Interní teplota - ON"};
inline constexpr std::string_view kExtTemp10Items[] = {"Externí teplota - OFF", "Externí teplota - ON"};
inline constexpr std::string_view kVoltage10Items[] = {"Externí napětí - OFF", "Externí napětí - ON"};
inline constexpr std::string_view kCurrent10Items[] = {"Externí proud - OFF", "Externí proud - ON"};
inline constexpr std::string_view kGlobAltitude10Items[] = {"Globální výška - OFF", "Globální výška - ON"};
inline constexpr std::string_view kActAltitude10Items[] = {"Aktuální výška - OFF", "Aktuální výška - ON"};
inline constexpr std::string_view kVario10Items[] = {"Vario - OFF", "Vario - ON"};
inline constexpr std::string_view kAverage10Items[] = {
    "Průměrování - vypnuto", "Průměrování - 2x",  "Průměrování - 4x", "Průměrování - 8x",
    "Průměrování - 16x",     "Průměrování - 32x", "Průměrování - 64x"};
inline constexpr std::string_view kDefaultAltitude10Items[] = {"Nepoužívat vých.výšku",
                                                               "Používat vých.výšku"};

// The record's fields in the order of the settings file. The program starts with the form's
// values; a missing settings key takes its own default (averaging 32x, the start altitude used),
// and the Default button keeps the protocol. Every combo must hold a selection before a write: a
// record with no protocol or no altitude choice would reach the module as 0xFF.
inline constexpr Field kTelemetryConfigFields[] = {
    comboField("cbSelectProtocol10", "Protocol", kProtocol10Items, 0, std::nullopt, 0, 1, true),
    comboField("cbIntTemp10", "Int.Temp.", kIntTemp10Items, 1, 1, 1, 2, true),
    comboField("cbExtTemp10", "Ext.Temp.", kExtTemp10Items, 1, 1, 1, 3, true),
    comboField("cbVoltage10", "Voltage", kVoltage10Items, 1, 1, 1, 4, true),
    comboField("cbCurrent10", "Current", kCurrent10Items, 1, 1, 1, 5, true),
    comboField("cbGlobAltitude10", "GlobalAltitude", kGlobAltitude10Items, 1, 1, 1, 6, true),
    comboField("cbActAltitude10", "ActualAltitude", kActAltitude10Items, 1, 1, 1, 7, true),
    comboField("cbVario10", "Vario", kVario10Items, 1, 1, 1, 8, true),
    comboField("cbAverage10", "Average", kAverage10Items, 4, 4, 5, 9, true),
    comboField("cbDefaultAltitude10", "UseDefAltitude", kDefaultAltitude10Items, 0, 0, 1, 10, true),
    positionField("udDefaultAltitude10", "DefAltitude", 0, 3000, 10, 300, 300, 300, 11, Wire::Word16),
};
inline constexpr BlockTable kTelemetryConfig{kTelemetryTypeCode, 1, 12, "Configuration",
                                             kTelemetryConfigFields};

namespace tm10 {
inline constexpr int Protocol = fieldIndex(kTelemetryConfigFields, "cbSelectProtocol10");
inline constexpr int IntTemp = fieldIndex(kTelemetryConfigFields, "cbIntTemp10");
inline constexpr int Vario = fieldIndex(kTelemetryConfigFields, "cbVario10");
inline constexpr int GlobalAltitude = fieldIndex(kTelemetryConfigFields, "cbGlobAltitude10");
inline constexpr int Average = fieldIndex(kTelemetryConfigFields, "cbAverage10");
inline constexpr int UseDefAltitude = fieldIndex(kTelemetryConfigFields, "cbDefaultAltitude10");
inline constexpr int DefAltitude = fieldIndex(kTelemetryConfigFields, "udDefaultAltitude10");
static_assert(Protocol == 0 && IntTemp == 1 && Vario == 7 && DefAltitude == 10);
} // namespace tm10

} // namespace tx

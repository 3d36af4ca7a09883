/*
 * Derives the telemetry editor's enabled state and label, and decides whether a configuration may
 * be written.
 */
#include "core/modules/telemetry/telemetry_rules.h"

#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/program_rules.h"
#include "core/modules/telemetry/telemetry_tables.h"

namespace tx {

TelemetryConfigView telemetryConfigView(const BlockValues& config, AltitudeTrigger last) {
    const bool global = config.get(tm10::GlobalAltitude) == 1;
    const bool useDefault = config.get(tm10::UseDefAltitude) == 1;
    TelemetryConfigView v;
    v.useDefaultAltitudeEnabled = global;
    // With the global altitude off and the start altitude used, this gives false after a
    // global-altitude change but true after a start-altitude change or a fill.
    v.defaultAltitudeEnabled = last == AltitudeTrigger::GlobalAltitude ? global && useDefault : useDefault;
    v.defaultAltitudeText = "Výchozí výška " + std::to_string(config.get(tm10::DefAltitude)) + " m";
    return v;
}

std::optional<std::string_view> telemetryWriteWarning(const BlockValues& config) {
    if (!config.missingSelections().empty()) return kMissingSelectionWarning;
    // Indices 1..7 run from internal temperature to vario, so any one of these set to ON (1) is
    // enough.
    for (int f = tm10::IntTemp; f <= tm10::Vario; ++f)
        if (config.get(f) == 1) return std::nullopt;
    return kNoMeasurementWarning;
}

} // namespace tx

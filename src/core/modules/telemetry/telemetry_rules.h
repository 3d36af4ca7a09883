#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tx {

class BlockValues;

// Which altitude handler ran last: the global-altitude combo's (the user changed it) or the
// start-altitude combo's (the user changed that one, or the program filled the editor, which runs
// both handlers and this one last). The start-altitude field follows the last of them.
enum class AltitudeTrigger { GlobalAltitude, UseDefault };

struct TelemetryConfigView {
    bool useDefaultAltitudeEnabled;  // cbDefaultAltitude10: only while the global altitude is sent
    bool defaultAltitudeEnabled;     // eDefaultAltitude10 / udDefaultAltitude10
    std::string defaultAltitudeText; // "Výchozí výška 300 m"
};

// The editor's derived state. After the global-altitude combo changed, the start altitude is
// editable only while both the global altitude is sent and the start altitude is used; after the
// start-altitude combo (or a fill) exactly while the start altitude is used, even with the global
// altitude off — the combo is then disabled but keeps its choice.
TelemetryConfigView telemetryConfigView(const BlockValues& config, AltitudeTrigger last);

inline constexpr std::string_view kNoMeasurementWarning =
    "Neplatné nastavení, musí být povoleno alespoň jedno měření !!!";
inline constexpr std::string_view kTelemetryDefaultsDone =
    "Nastavení bylo uvedeno do výchozích hodnot. Nyní je potřeba konfiguraci zapsat do modulu.";

// The checks before a configuration write, in order: a combo without a selection, then no
// measurement switched on. Returns the warning to show, or nothing when the write may go ahead.
std::optional<std::string_view> telemetryWriteWarning(const BlockValues& config);

} // namespace tx

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

// Start/stop mode picked by the user: the information shown for mode 0, else nothing.
std::optional<std::string> startStopHint(int mode);
inline constexpr std::string_view kPowerOnHint =
    "Pro úspěšné spouštění programu po zapnutí napájení je potřeba v konfiguraci nastavit: "
    "\"FailSafe - vypnut\"";

// Section labels beside the grid, top to bottom, for a start/stop mode.
struct SectionLabels {
    bool enabled;
    std::vector<std::string> texts;
};
// Generation 4: four labels (outputs 1–2, 3–4, 5–6, 7–8).
SectionLabels sectionLabels8(int mode);
// Generation 3: two labels (outputs 1–2, 3–4).
SectionLabels sectionLabels4(int mode);

// Texts that follow the step duration D (ms): the field and the four time labels above the grid.
struct StepDurationTexts {
    std::string field;
    std::array<std::string, 4> marks;
};
StepDurationTexts stepDurationTexts(int durationMs);

// Whole-grid buttons: tag 0 clears every cell, tag 1 sets every cell, tag 3 inverts each cell.
void applyGridTag(std::vector<bool>& cells, int tag);

// The one-loop combo of generations 3 and 5: usable only in the start/stop mode that runs the
// outputs independently (5); while unusable it reads 0 ("Free").
struct OneLoopView {
    bool enabled;
    int value;
};
OneLoopView oneLoopView(int startStopMode, int oneLoop);

inline constexpr std::string_view kEmptyGridWarning = "Nelze zapsat nenadefinované pole !!!";
inline constexpr std::string_view kMissingSelectionWarning =
    "Neplatné nastavení, chybí volba v některé rozbalovací nabídce !!!";
inline constexpr std::string_view kDefaultsQuestion =
    "Opravdu si přejete změnit jednotlivé položky nastavení do výchozích hodnot?";
inline constexpr std::string_view kDefaultsDone =
    "Nastavení bylo uvedeno do výchozích hodnot. Nyní je potřeba konfiguraci zapsat do Orvake.";

} // namespace tx

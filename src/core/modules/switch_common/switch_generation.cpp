/*
 * Lists switch generations 3, 4 and 5 by page number (30, 40, 50) and converts between a program
 * page's values, a program file and an effect result. The static_asserts pin the field indices
 * that these conversions read and write. A table that moved these fields would therefore fail the
 * build.
 */
#include "core/modules/switch_common/switch_generation.h"

#include "core/modules/switch3/switch3_tables.h"
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch5/switch5_tables.h"

namespace tx {

namespace {

// switchGeneration searches this array linearly by page, so the order of the entries carries no
// meaning.
const SwitchGeneration generations[] = {
    {30, kSwitch3Hardware, kSwitch3Config, kSwitch3Program, kSwitch3SettingsFile, kSwitch3ProgramFile,
     switch3Effects},
    {40, kSwitch4Hardware, kSwitch4Config, kSwitch4Program, kSwitch4SettingsFile, kSwitch4ProgramFile,
     switch4Effects},
    {50, kSwitch5Hardware, kSwitch5Config, kSwitch5Program, kSwitch5SettingsFile, kSwitch5ProgramFile,
     switch5Effects},
};

// Every program table starts with the step duration and the start/stop mode; generation 4 follows
// them with the brightness mode.
static_assert(sw3::TimeAxe == 0 && sw4::TimeAxe == 0 && sw5::TimeAxe == 0);
static_assert(sw3::OnOff == 1 && sw4::OnOff == 1 && sw5::OnOff == 1 && sw4::Pwm == 2);
// kBrightnessField exists only in the generation-4 table, so every use of it is guarded by
// programFile.brightness.
constexpr int kStepField = 0, kModeField = 1, kBrightnessField = 2;

} // namespace

ProgramFile toProgramFile(const SwitchGeneration& g, const ProgramValues& p) {
    ProgramFile f;
    f.cells = p.cells();
    f.stepMs = p.fields.get(kStepField);
    f.startStopMode = p.fields.get(kModeField);
    // Generations whose file has no brightness byte store 0.
    f.brightnessMode = g.programFile.brightness ? p.fields.get(kBrightnessField) : 0;
    return f;
}

void applyProgramFile(const SwitchGeneration& g, const ProgramFile& f, ProgramValues& p) {
    std::vector<bool> cells = f.cells;
    // A file with fewer cells than the grid leaves the rest off, and a longer one is cut, so
    // setCells never sees a wrong count.
    cells.resize(static_cast<std::size_t>(p.table().cellCount()), false);
    p.setCells(cells);
    p.fields.set(kStepField, f.stepMs);
    p.fields.set(kModeField, f.startStopMode);
    if (g.programFile.brightness) p.fields.set(kBrightnessField, f.brightnessMode);
}

void applyEffectResult(const EffectResult& effect, ProgramValues& p) {
    // Unlike applyProgramFile, this does not resize: effect.cells must already hold cellCount()
    // entries, or setCells throws.
    p.setCells(effect.cells);
    p.fields.set(kStepField, effect.stepMs);
    p.fields.set(kModeField, effect.startStopMode);
}

const SwitchGeneration* switchGeneration(int page) {
    for (const SwitchGeneration& g : generations)
        if (g.page == page) return &g;
    // Any page other than 30, 40 and 50 gives nullptr.
    return nullptr;
}

} // namespace tx

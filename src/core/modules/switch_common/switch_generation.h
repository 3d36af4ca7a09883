#pragma once

#include "core/modules/switch_common/effects.h"
#include "core/modules/switch_common/field_table.h"
#include "core/modules/switch_common/program_file.h"
#include "core/modules/switch_common/program_values.h"

#include <span>
#include <string_view>

namespace tx {

// Everything that tells switch generations 3, 4 and 5 apart, for code that serves all three
// (operations, the command line).
struct SwitchGeneration {
    int page;                                   // 30, 40, 50
    std::span<const std::string_view> hardware; // versions the page serves
    const BlockTable& config;
    const ProgramTable& program;
    std::string_view settingsFile;
    const ProgramFileFormat& programFile;
    std::span<const Effect> (*effects)();
};

// The generation of a page suffix; nullptr for a page that is not one of 30, 40, 50.
const SwitchGeneration* switchGeneration(int page);

// What a program file holds of a program page (cells, step duration, start/stop mode and, on
// generation 4, the brightness mode), and the page after opening such a file: the values set as
// the controls would take them (a duration outside the field's range is clamped into it).
ProgramFile toProgramFile(const SwitchGeneration& g, const ProgramValues& program);
void applyProgramFile(const SwitchGeneration& g, const ProgramFile& file, ProgramValues& program);

// A chosen effect on the program page: its cells replace the grid, its step duration and start/stop
// mode are set as the controls take them (generation 5 holds 25 ms at its minimum of 50).
void applyEffectResult(const EffectResult& effect, ProgramValues& program);

} // namespace tx

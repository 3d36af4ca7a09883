#include "core/modules/switch_common/switch_generation.h"

#include "core/modules/switch3/switch3_tables.h"
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch5/switch5_tables.h"

namespace tx {

namespace {

const SwitchGeneration generations[] = {
    {30, kSwitch3Hardware, kSwitch3Config, kSwitch3Program, kSwitch3SettingsFile, kSwitch3ProgramFile,
     switch3Effects},
    {40, kSwitch4Hardware, kSwitch4Config, kSwitch4Program, kSwitch4SettingsFile, kSwitch4ProgramFile,
     switch4Effects},
    {50, kSwitch5Hardware, kSwitch5Config, kSwitch5Program, kSwitch5SettingsFile, kSwitch5ProgramFile,
     switch5Effects},
};

} // namespace

const SwitchGeneration* switchGeneration(int page) {
    for (const SwitchGeneration& g : generations)
        if (g.page == page) return &g;
    return nullptr;
}

} // namespace tx

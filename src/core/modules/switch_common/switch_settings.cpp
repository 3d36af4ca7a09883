/*
 * Reads and rewrites a switch page's settings file through IniFile. Loading fills both the
 * configuration and the program blocks from one parsed file. Every store goes through
 * updateSettingsFile, which reloads the file, lets one block overwrite its own keys, creates the
 * folder and saves. It returns a message only when the save fails.
 */
#include "core/modules/switch_common/switch_settings.h"

#include "core/modules/switch4/switch4_rules.h"
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/program_values.h"
#include "core/settings/ini_file.h"
#include "core/settings/settings_location.h"

namespace tx {

void loadSwitchSettings(const std::filesystem::path& file, BlockValues& config, ProgramValues& program) {
    IniFile ini = IniFile::load(file);
    config.load(ini);
    program.load(ini);
    // Only a program backed by the switch4 table gets keepPwmLimitsApart after loading; the tables
    // are compared by address.
    if (&program.table() == &kSwitch4Program) keepPwmLimitsApart(program);
}

std::optional<std::string> updateSettingsFile(const std::filesystem::path& file,
                                              const std::function<void(IniFile&)>& update) {
    // Loading the existing file first is what keeps the sections and keys that `update` does not
    // touch.
    IniFile ini = IniFile::load(file);
    update(ini);
    if (file.has_parent_path()) ensureSettingsDirectory(file.parent_path());
    if (!ini.save(file)) return "Soubor nastavení \"" + file.string() + "\" se nepodařilo uložit !!!";
    return std::nullopt;
}

namespace {

template <typename Block>
std::optional<std::string> store(const std::filesystem::path& file, const Block& block) {
    return updateSettingsFile(file, [&](IniFile& ini) { block.store(ini); });
}

} // namespace

std::optional<std::string> storeSwitchSettings(const std::filesystem::path& file, const BlockValues& config) {
    return store(file, config);
}

std::optional<std::string> storeSwitchSettings(const std::filesystem::path& file,
                                               const ProgramValues& program) {
    return store(file, program);
}

} // namespace tx

/*
 * Maps AppSettings to a single key in the INI file of the settings folder. Loading reads that key
 * over the struct's default; storing edits the loaded file through updateSettingsFile.
 */
#include "app/app_settings.h"

#include "core/modules/switch_common/switch_settings.h"
#include "core/settings/ini_file.h"

namespace tx {

namespace {

constexpr const char* kLinkSection = "Link";
constexpr const char* kCompatTimingKey = "CompatTiming";

} // namespace

AppSettings loadAppSettings(const std::filesystem::path& dir) {
    const IniFile ini = IniFile::load(dir / kAppSettingsFile);
    AppSettings s;
    // The struct's own value is the fallback, so a missing or unreadable key leaves compatTiming
    // false.
    s.compatTiming = ini.readBool(kLinkSection, kCompatTimingKey, s.compatTiming);
    return s;
}

std::optional<std::string> storeAppSettings(const std::filesystem::path& dir, const AppSettings& settings) {
    // The same load-update-replace path as the module settings files.
    return updateSettingsFile(dir / kAppSettingsFile, [&](IniFile& ini) {
        ini.writeBool(kLinkSection, kCompatTimingKey, settings.compatTiming);
    });
}

} // namespace tx

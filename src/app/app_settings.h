#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tx {

// The configurator's own choices, kept apart from the six module settings files in
// kAppSettingsFile of the same settings folder. txctl neither reads nor writes them.
inline constexpr const char* kAppSettingsFile = "txconfig.ini";

struct AppSettings {
    bool compatTiming = false; // [Link] CompatTiming: the original receive timing
};

// Reads the file in `dir`; a missing file, key or unreadable value gives the default.
AppSettings loadAppSettings(const std::filesystem::path& dir);

// Writes `settings` into the file in `dir` atomically, creating the folder when missing; other
// sections and keys of the file stay. Returns the message to show when the file cannot be
// written (it is then unchanged).
std::optional<std::string> storeAppSettings(const std::filesystem::path& dir, const AppSettings& settings);

} // namespace tx

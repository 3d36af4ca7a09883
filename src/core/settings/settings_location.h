#pragma once

#include <filesystem>
#include <optional>

namespace tx {

// The folder that holds the settings files: `overrideDir` when given (`--settings-dir`); else the
// executable's folder when it is writable (a portable install keeps its settings beside the
// program); else $XDG_CONFIG_HOME/txconfig, or ~/.config/txconfig when that variable is unset or
// not absolute. The folder is not created here; saving creates it (see ensureSettingsDirectory).
std::filesystem::path settingsDirectory(const std::optional<std::filesystem::path>& overrideDir,
                                        const std::filesystem::path& executableDir);

// The folder of the running executable (from /proc/self/exe); empty when it cannot be found.
std::filesystem::path executableDirectory();

// Creates `dir` and its parents when missing. Returns false when it cannot.
bool ensureSettingsDirectory(const std::filesystem::path& dir);

} // namespace tx

/*
 * Chooses the folder for settings files by a fixed order of preference, finds the running
 * program's folder through the Linux /proc link, and creates a folder tree on demand. Each
 * filesystem call uses its error_code overload, so a failure becomes a fallback path or a false
 * return instead of an exception.
 */
#include "core/settings/settings_location.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace tx {

std::filesystem::path settingsDirectory(const std::optional<std::filesystem::path>& overrideDir,
                                        const std::filesystem::path& executableDir) {
    if (overrideDir && !overrideDir->empty()) return *overrideDir;
    if (!executableDir.empty() && ::access(executableDir.c_str(), W_OK) == 0) return executableDir;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "txconfig";
    const char* home = std::getenv("HOME");
    // When HOME is unset too, the path is relative to the working directory, giving
    // ./.config/txconfig.
    return std::filesystem::path(home ? home : ".") / ".config" / "txconfig";
}

std::filesystem::path executableDirectory() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

bool ensureSettingsDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec && std::filesystem::is_directory(dir);
}

} // namespace tx

/*
 * Checks the order settingsDirectory follows: an explicit override wins, then the executable's
 * folder if it is writable, then $XDG_CONFIG_HOME/txconfig if that value is an absolute path, and
 * otherwise $HOME/.config/txconfig. The environment is changed inside the test process, so the
 * changes remain for any later test in the same binary.
 */
#include "core/settings/settings_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tx {
namespace {

namespace fs = std::filesystem;

TEST(SettingsLocation, OverrideWritableExecutableFolderThenXdg) {
    fs::path writable = fs::temp_directory_path();
    EXPECT_EQ(settingsDirectory(fs::path("/some/dir"), writable), fs::path("/some/dir"));
    EXPECT_EQ(settingsDirectory(std::nullopt, writable), writable);

    fs::path readOnly = "/nonexistent/bin"; // not writable, also for root
    ::setenv("XDG_CONFIG_HOME", "/xdg/home", 1);
    // An absolute XDG_CONFIG_HOME is used as given.
    EXPECT_EQ(settingsDirectory(std::nullopt, readOnly), fs::path("/xdg/home/txconfig"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/pilot", 1);
    // A relative XDG_CONFIG_HOME is ignored just as an unset one is.
    EXPECT_EQ(settingsDirectory(std::nullopt, readOnly), fs::path("/home/pilot/.config/txconfig"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsDirectory(std::nullopt, readOnly), fs::path("/home/pilot/.config/txconfig"));
}

TEST(SettingsLocation, ExecutableDirectoryHoldsThisTest) {
    fs::path dir = executableDirectory();
    ASSERT_FALSE(dir.empty());
    // The running binary, built as settings_tests, must lie in the folder that was found.
    EXPECT_TRUE(fs::exists(dir / "settings_tests"));
}

} // namespace
} // namespace tx

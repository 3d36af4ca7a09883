#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tx {

class BlockValues;
class IniFile;
class ProgramValues;

// Loads a page's settings file, lets `update` replace the keys of one block and writes the whole
// file back atomically (creating its folder when missing); other sections and keys stay. Returns
// the message to show when the file cannot be written (it is then unchanged).
std::optional<std::string> updateSettingsFile(const std::filesystem::path& file,
                                              const std::function<void(IniFile&)>& update);

// A switch page's settings file: the configuration keys in section "Configuration", the program
// keys in section "Presets". Loading never fails (missing file, key or bad value: the defaults).
void loadSwitchSettings(const std::filesystem::path& file, BlockValues& config, ProgramValues& program);

// After a confirmed write: replaces the keys of the block just written and writes the whole file
// back atomically; other sections and keys stay as they were. Creates the folder when missing.
// Returns the message to show when the file cannot be written (it is then unchanged).
std::optional<std::string> storeSwitchSettings(const std::filesystem::path& file, const BlockValues& config);
std::optional<std::string> storeSwitchSettings(const std::filesystem::path& file,
                                               const ProgramValues& program);

} // namespace tx

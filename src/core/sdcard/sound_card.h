#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/modules/switch_common/program_file.h"
#include "core/sdcard/card_locator.h"

namespace tx {

class BlockValues;

// The sound module's SD card in the PC's card reader: the configuration files and the sound
// library. Every file and folder name on the card is data: paths are built from single name
// components below the card root only, and links are not followed out of it.

// One message box of a card operation.
struct CardMessage {
    MessageKind kind = MessageKind::Information;
    std::string text;
};

inline constexpr std::string_view kNoCardError = "V žádném slotu PC nebyla nalezena SD karta [HALVO_SD] !!!";
inline constexpr std::string_view kLibraryFolder = "zvukova_knihovna";
inline constexpr std::string_view kLibraryNotLoaded = "Zvuková_knihovna [nenačtena]";

// TSoundConfigFile: 100 bytes, the version text "2.0" after its length byte, the record at offset
// 5 with 0xFF in the reserved bytes, 0xFF elsewhere.
inline constexpr std::size_t kSoundConfigFileSize = 100;
std::array<std::uint8_t, kSoundConfigFileSize> soundConfigFile(const BlockValues& config);
// The version text of a file's first record when it is "2.0", "2.1" or "2.2"; nullopt for a file
// too short to hold a record or with another version.
std::optional<std::string> soundConfigFileVersion(std::string_view bytes);
// Puts a valid file's record into the editor values: as a module read, but without its
// corrections of out-of-range bytes except the alarm delay (above 200: 0) and the acceleration
// separator, which is no choice.
void applySoundConfigFile(std::string_view bytes, BlockValues& config);

struct CardConfigResult {
    bool ok = false;
    CardMessage message;
    std::string version;                      // read: the file's hardware version
    std::optional<std::string> settingsError; // save: the settings file could not be written
};
// "Uložit na SD": writes CONFIG.R20, then the sound keys into `settingsFile` (none when empty).
CardConfigResult saveConfigToCard(const CardLocator& locator, const BlockValues& config,
                                  const std::filesystem::path& settingsFile);
// "Vyčíst z SD": reads CONFIG.S20 into `config` (unchanged on failure).
CardConfigResult readConfigFromCard(const CardLocator& locator, BlockValues& config);

// A sound folder of the library tree: its name, and its path below its category folder (the
// name itself for a folder right below it, "sub/name" for one deeper down).
struct LibrarySound {
    std::string name;
    std::filesystem::path relative;
};
struct LibraryCategory {
    std::string name;
    std::vector<LibrarySound> sounds;
};

// What "Načíst z SD" shows.
struct LibraryRead {
    std::optional<CardLocation> card; // the card read; none found: empty
    std::string disk = "---";         // lblDiscVolume: mount point, " [", label, "]"
    std::string actualSound = "---";  // lblActualSound20: line 4 of PATH.TXT
    std::string hardware = "---";     // lblHWSD20 and lblFWSD20 from DIAG.TXT
    std::string firmware = "---";
    bool firmwareRed = false;           // firmware below "4.0"
    std::vector<std::string> pathLines; // PATH.TXT as read
    std::vector<LibraryCategory> tree;  // categories and, under each, every folder below it
    bool notLoadedNode = false;         // the tree shows the single node kLibraryNotLoaded
    std::optional<CardMessage> message; // of the last failing check
};
LibraryRead readLibrary(const CardLocator& locator);

// A folder chosen in the tree: `category` is the parent node's text (empty for a category node).
struct SoundChoice {
    std::optional<CardMessage> error; // a folder of effects cannot be an engine sound
    bool collapseTree = false;
    bool chosen = false;
    bool gear = false;                  // Gear1.sm2 or Gear1.wav in the folder
    std::string display;                // lblChooseSound20 and line 4 of PATH.TXT
    std::vector<std::string> pathLines; // the four lines of PATH.TXT
};
SoundChoice chooseSound(const CardLocation& card, const std::string& category, const LibrarySound& sound);

// "Uložit na SD" of the library: writes the four lines to PATH.TXT. `chosenLabel` is what
// lblChooseSound20 shows ("---": nothing chosen yet).
CardConfigResult saveSoundChoice(const CardLocator& locator, std::string_view chosenLabel,
                                 const std::vector<std::string>& pathLines);

// DIAG.TXT's versions: the three characters after the first colon, and the three that begin five
// characters after the first comma (shorter when the text ends first).
std::pair<std::string, std::string> diagVersions(std::string_view text);

} // namespace tx

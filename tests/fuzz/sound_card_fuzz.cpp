// The sound module's card and settings: CONFIG.S20, PATH.TXT, DIAG.TXT, the library folders and
// halvo_v20.ini as the card and the settings folder may hold them.

#include "fuzz/fuzz_target.h"

#include <fstream>

#include "core/modules/sound/sound_operations.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/sdcard/card_locator.h"
#include "core/sdcard/sound_card.h"
#include "core/settings/ini_file.h"

namespace {

namespace fs = std::filesystem;

// The input's parts, separated by NUL bytes.
std::vector<std::string_view> parts(std::string_view data) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t end = data.find('\0', start);
        out.push_back(
            data.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    out.resize(std::max<std::size_t>(out.size(), 5));
    return out;
}

void write(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TX_FUZZ_TARGET(soundCard) {
    const std::vector<std::string_view> in = parts(data);
    const fs::path card = tx::fuzz::scratchFile("soundCard.mark", "").parent_path() / "soundCard";
    fs::remove_all(card);
    fs::create_directories(card / "zvukova_knihovna");
    write(card / "CONFIG.S20", in[0]);
    write(card / "PATH.TXT", in[1]);
    write(card / "DIAG.TXT", in[2]);
    // Library folders: one path a line, its names as the card may spell them.
    std::size_t made = 0;
    for (std::size_t start = 0; start < in[4].size() && made < 20; ++made) {
        std::size_t end = in[4].find('\n', start);
        if (end == std::string_view::npos) end = in[4].size();
        fs::path folder = card / "zvukova_knihovna";
        for (const fs::path& name : fs::path(std::string(in[4].substr(start, end - start))).relative_path())
            if (name != "." && name != ".." && !name.empty()) folder /= name;
        std::error_code ec;
        fs::create_directories(folder, ec);
        start = end + 1;
    }
    const tx::FolderCardLocator locator(card, "HALVO_SD");

    // A card file changes the editor only when it is valid, and then within the controls' ranges.
    tx::BlockValues config(tx::kSoundConfig);
    const tx::CardConfigResult read = tx::readConfigFromCard(locator, config);
    if (!read.ok) TX_FUZZ_CHECK(config == tx::BlockValues(tx::kSoundConfig));
    tx::fuzz::checkInRange(config);

    // Every sound of the tree can be chosen, and its path stays in the library.
    const tx::LibraryRead library = tx::readLibrary(locator);
    for (const tx::LibraryCategory& c : library.tree)
        for (const tx::LibrarySound& s : c.sounds) {
            const tx::SoundChoice choice = tx::chooseSound(*locator.find(), c.name, s);
            if (!choice.chosen) continue;
            TX_FUZZ_CHECK(choice.pathLines.size() == 4);
            const fs::path library = (card / "zvukova_knihovna").lexically_normal();
            const fs::path chosen = (library / c.name / s.relative).lexically_normal();
            TX_FUZZ_CHECK(chosen.string().starts_with(library.string() + "/"));
        }

    // Settings: loaded within range, and what is stored loads back unchanged.
    tx::BlockValues settings(tx::kSoundConfig);
    tx::loadSoundSettings(tx::fuzz::scratchFile("halvo_v20.ini", in[3]), settings);
    tx::fuzz::checkInRange(settings);
    tx::IniFile stored;
    settings.store(stored);
    tx::BlockValues again(tx::kSoundConfig);
    tx::loadSoundSettings(tx::fuzz::scratchFile("stored_v20.ini", stored.text()), again);
    TX_FUZZ_CHECK(again == settings);
}

} // namespace

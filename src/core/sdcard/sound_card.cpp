/*
 * Reads and writes the sound module's configuration and its chosen sound on the SD card. Each
 * public operation asks the CardLocator for the card anew and reports its outcome as a message
 * with a kind and flags rather than by throwing. The configuration goes out as CONFIG.R20, a
 * fixed-size image built by soundConfigFile, and comes in from CONFIG.S20, which
 * soundConfigFileVersion checks before applySoundConfigFile decodes it. readLibrary reads
 * PATH.TXT, the library folder tree and DIAG.TXT; chooseSound turns a picked folder into the four
 * PATH.TXT lines, using FAT short names from shortName, and saveSoundChoice writes those lines.
 */
#include "core/sdcard/sound_card.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/modules/sound/sound_rules.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_settings.h"
#include "core/sdcard/short_names.h"
#include "core/settings/atomic_file.h"

namespace tx {

namespace {

namespace fs = std::filesystem;

// Written as byte 0 (its length) and bytes 1 to 3 of every saved file; soundConfigFileVersion
// accepts only a length of 3 and the versions "2.0" to "2.2".
constexpr std::string_view kWrittenVersion = "2.0";
// Text files on the card are small; a larger one is not what the module wrote.
constexpr std::size_t kTextLimit = 64 * 1024;

CardMessage message(MessageKind kind, std::string_view text) {
    return {kind, std::string(text)};
}

// A file of the card itself: a link is none, it would lead the read off the card.
bool isFile(const fs::path& p) {
    std::error_code ec;
    // symlink_status looks at a link itself, so a link to a regular file is not a file here; an
    // error gives false.
    return fs::is_regular_file(fs::symlink_status(p, ec));
}

// The first `limit` bytes of a file; nullopt when it cannot be opened.
std::optional<std::string> readStart(const fs::path& p, std::size_t limit) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    // At most `limit` bytes are read and gcount trims the rest, so a shorter file gives all its
    // content and an empty file an empty string.
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::vector<std::string> textLines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        // The CR of a CRLF line end is stripped, so files written by saveSoundChoice read back as
        // their original lines; a last line without a line end is kept.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A name read from the card that stands for one entry of its folder (never a way out of it).
bool plainName(const fs::path& name) {
    // filename() equals the whole name only when it holds no separator, so "a/b" and "/x" are
    // refused; "." and ".." are refused here by name.
    return !name.empty() && name.filename() == name && name != "." && name != "..";
}

bool plainRelative(const fs::path& relative) {
    if (relative.empty() || relative.is_absolute()) return false;
    // Every component must be plain, so a relative path holding ".." anywhere is refused.
    return std::all_of(relative.begin(), relative.end(),
                       [](const fs::path& part) { return plainName(part); });
}

// Every real folder of `folder` (links and files left out), in name order.
std::vector<std::string> subfolders(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        // Links, files and entries whose type cannot be read are skipped.
        if (it->is_symlink(e) || !it->is_directory(e)) continue;
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every folder below `folder`, at any depth, depth first; `relative` is the path so far.
void collectSounds(const fs::path& folder, const fs::path& relative, std::vector<LibrarySound>& out,
                   int depth) {
    // The depth bound keeps a card with a looping or absurd tree from running away.
    if (depth > 16) return;
    for (const std::string& name : subfolders(folder)) {
        // Each folder is added before its own subfolders, with its path from the category:
        // "Trucks", then "Trucks/Volvo", then the next sibling of "Trucks".
        out.push_back({name, relative / name});
        collectSounds(folder / name, relative / name, out, depth + 1);
    }
}

bool hasFileNoCase(const fs::path& folder, std::string_view wanted) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string target = lower(std::string(wanted));
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (lower(it->path().filename().string()) == target && it->is_regular_file(ec)) return true;
    return false;
}

} // namespace

std::array<std::uint8_t, kSoundConfigFileSize> soundConfigFile(const BlockValues& config) {
    std::array<std::uint8_t, kSoundConfigFileSize> file{};
    // Bytes nothing writes stay 0xFF. A field with address a sits at byte 4 + a, the same place
    // applySoundConfigFile reads it from, so the packed record starts at byte 5.
    file.fill(0xFF);
    file[0] = static_cast<std::uint8_t>(kWrittenVersion.size());
    std::copy(kWrittenVersion.begin(), kWrittenVersion.end(), file.begin() + 1);
    const std::vector<std::uint8_t> record = config.pack();
    std::copy(record.begin(), record.end(), file.begin() + 5);
    // The module's file keeps its reserved bytes erased.
    for (const Field& f : config.table().fields)
        if (f.wire == Wire::Constant) file[static_cast<std::size_t>(4 + f.address)] = 0xFF;
    return file;
}

std::optional<std::string> soundConfigFileVersion(std::string_view bytes) {
    // readStart hands in at most kSoundConfigFileSize bytes, so only a file of at least that size
    // passes, and only with a length byte of 3; a short or empty file gives nullopt.
    if (bytes.size() < kSoundConfigFileSize || static_cast<std::uint8_t>(bytes[0]) != 3) return std::nullopt;
    const std::string version(bytes.substr(1, 3));
    if (version != "2.0" && version != "2.1" && version != "2.2") return std::nullopt;
    return version;
}

void applySoundConfigFile(std::string_view bytes, BlockValues& config) {
    const auto fields = config.table().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Field f = fields[i];
        if (!f.hasControl()) continue;
        // Fields without a control keep their current values. Every field but snd::AlarmDelay is
        // decoded with readAbove 255; f is a local copy, so the table itself is not changed.
        if (static_cast<int>(i) != snd::AlarmDelay) f.readAbove = 255;
        config.set(static_cast<int>(i), decodeField(f, static_cast<std::uint8_t>(bytes[4 + f.address])));
    }
    // Runs after all fields are set, so it sees the loaded values together.
    normaliseTypeOfGas(config);
}

CardConfigResult saveConfigToCard(const CardLocator& locator, const BlockValues& config,
                                  const fs::path& settingsFile) {
    CardConfigResult r;
    const std::optional<CardLocation> card = locator.find();
    if (!card) {
        r.message = message(MessageKind::Error, kNoCardError);
        return r;
    }
    const auto file = soundConfigFile(config);
    // Saving writes CONFIG.R20 while reading takes CONFIG.S20, so a saved file is not what
    // readConfigFromCard reads back.
    if (!writeFileAtomically(card->root / "CONFIG.R20",
                             std::string_view(reinterpret_cast<const char*>(file.data()), file.size()))) {
        r.message =
            message(MessageKind::Error, "Soubor s konfigurací \"CONFIG.R20\" se nepodařilo uložit !!!");
        return r;
    }
    r.ok = true;
    r.message = message(MessageKind::Information, "Soubor s konfigurací \"CONFIG.R20\" byl úspěšně uložen.");
    // The settings file is stored only after the card file was saved and only when a path is
    // given; its error goes in settingsError while ok stays true.
    if (!settingsFile.empty()) r.settingsError = storeSwitchSettings(settingsFile, config);
    return r;
}

CardConfigResult readConfigFromCard(const CardLocator& locator, BlockValues& config) {
    CardConfigResult r;
    const std::optional<CardLocation> card = locator.find();
    if (!card) {
        r.message = message(MessageKind::Error, kNoCardError);
        return r;
    }
    const fs::path path = card->root / "CONFIG.S20";
    if (!isFile(path)) {
        r.message = message(MessageKind::Error, "Konfigurační soubor \"CONFIG.S20\" nenalezen !!!");
        return r;
    }
    // A file that cannot be opened reads as empty and so fails the version check with the
    // invalid-data message.
    const std::string bytes = readStart(path, kSoundConfigFileSize).value_or(std::string());
    const std::optional<std::string> version = soundConfigFileVersion(bytes);
    if (!version) {
        r.message =
            message(MessageKind::Error, "Konfigurační soubor \"CONFIG.S20\" neobsahuje platná data !!!");
        return r;
    }
    // config is changed only once the version check has passed.
    applySoundConfigFile(bytes, config);
    r.ok = true;
    r.version = *version;
    r.message = message(MessageKind::Information, "Konfigurační soubor \"CONFIG.S20\" byl úspěšně načten.");
    return r;
}

std::pair<std::string, std::string> diagVersions(std::string_view text) {
    std::string hw, fw;
    // hw is the three characters after the first colon, fw the three starting five after the first
    // comma: for a text shaped as "HW:5.0,FW v4.1" the comma is at 6, so fw starts at 11 and is
    // "4.1". A missing part leaves its string empty.
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos)
        hw = std::string(text.substr(colon + 1, 3));
    if (const std::size_t comma = text.find(','); comma != std::string_view::npos && comma + 5 < text.size())
        fw = std::string(text.substr(comma + 5, 3));
    return {hw, fw};
}

LibraryRead readLibrary(const CardLocator& locator) {
    LibraryRead r;
    int error = 0;
    r.card = locator.find();
    const std::optional<CardLocation>& card = r.card;
    if (!card) {
        // One message is shown: among codes 1, 2, 3 and 5 the last failing check wins, and code 4
        // is set only when no other code is set.
        error = 6;
    } else {
        r.disk = card->mountPoint.string() + " [" + card->label + "]";
        const fs::path pathFile = card->root / "PATH.TXT";
        if (isFile(pathFile)) {
            r.pathLines = textLines(readStart(pathFile, kTextLimit).value_or(std::string()));
            // The fourth line is the long display path that chooseSound builds. With fewer than
            // four lines the lines read are still returned, with code 1.
            if (r.pathLines.size() >= 4)
                r.actualSound = r.pathLines[3];
            else
                error = 1;
        } else {
            error = 2;
        }
        const fs::path library = card->root / std::string(kLibraryFolder);
        std::error_code ec;
        // A link in place of the library folder counts as missing.
        if (fs::is_directory(library, ec) && !fs::is_symlink(library, ec)) {
            for (const std::string& category : subfolders(library)) {
                LibraryCategory c{category, {}};
                collectSounds(library / category, {}, c.sounds, 0);
                r.tree.push_back(std::move(c));
            }
        } else {
            error = 3;
        }
        const fs::path diag = card->root / "DIAG.TXT";
        if (isFile(diag)) {
            auto [hw, fw] = diagVersions(readStart(diag, kTextLimit).value_or(std::string()));
            r.hardware = hw;
            r.firmware = fw;
            // The comparison is by bytes, so an empty firmware (DIAG.TXT without a comma) also
            // counts as below "4.0" and marks the labels red.
            if (fw.compare("4.0") < 0) {
                r.firmwareRed = true;
                if (error == 0) error = 4;
            }
        } else {
            error = 5;
        }
    }
    switch (error) {
    case 1:
        r.message = message(MessageKind::Error,
                            "Poškozený soubor \"PATH.TXT\". Proveďte nové uložení na SD kartu [HALVO_SD]");
        break;
    case 2:
        r.message = message(MessageKind::Error,
                            "Chybějící soubor \"PATH.TXT\". Proveďte nové uložení na SD kartu [HALVO_SD]");
        break;
    case 3:
        // Only codes 3 and 6 set notLoadedNode.
        r.notLoadedNode = true;
        r.message =
            message(MessageKind::Error, "Zvuková knihovna na SD kartě [HALVO_SD] nebyla nalezena !!!");
        break;
    case 4:
        r.message =
            message(MessageKind::Warning, "Správa zvukové knihovny je podporována od verze firmware v4.0. "
                                          "Proveďte prosím upgrade firmware ve zvukovém modulu.");
        break;
    case 5:
        r.message = message(MessageKind::Error, "Chybějící soubor \"DIAG.TXT\" na SD kartě [HALVO_SD]. Nelze "
                                                "dohledat aktuální verzi firmware.");
        break;
    case 6:
        r.notLoadedNode = true;
        r.message = message(MessageKind::Error, kNoCardError);
        break;
    default:
        break;
    }
    return r;
}

SoundChoice chooseSound(const CardLocation& card, const std::string& category, const LibrarySound& sound) {
    SoundChoice c;
    // A category whose name holds "Efekt" is refused with a message and the tree is to be
    // collapsed.
    if (category.find("Efekt") != std::string::npos) {
        c.error = message(MessageKind::Error, "Složku s EFEKTY nelze vybrat pro zvuk motoru !!!");
        c.collapseTree = true;
        return c;
    }
    // Empty names, or a sound named like its category, give an unchosen result with no message.
    if (category.empty() || sound.name.empty() || category == sound.name) return c;
    // Names read from the card that could lead out of the library folder also give an unchosen
    // result with no message.
    if (!plainName(category) || !plainRelative(sound.relative)) return c;

    const fs::path library = card.root / std::string(kLibraryFolder);
    const fs::path folder = library / category / sound.relative;
    c.chosen = true;
    c.gear = hasFileNoCase(folder, "Gear1.sm2") || hasFileNoCase(folder, "Gear1.wav");
    // The module reads Windows paths: backslashes, the library folder right below the root.
    c.display = "\\\\" + std::string(kLibraryFolder) + "\\" + category;
    std::string shortRest;
    fs::path parent = library / category;
    // Each part's short name is taken in its own parent folder, since an alias depends on the
    // names beside it.
    for (const fs::path& part : sound.relative) {
        c.display += "\\" + part.string();
        shortRest += (shortRest.empty() ? "" : "\\") + shortName(parent, part.string());
        parent /= part;
    }
    // The four lines are the library's short name cut to eight characters, the category's short
    // name, the short path below the category, and the long display path, which readLibrary later
    // takes as actualSound.
    c.pathLines = {shortName(card.root, std::string(kLibraryFolder)).substr(0, 8),
                   shortName(library, category), shortRest, c.display};
    return c;
}

CardConfigResult saveSoundChoice(const CardLocator& locator, std::string_view chosenLabel,
                                 const std::vector<std::string>& pathLines) {
    CardConfigResult r;
    // "---" means nothing is chosen: a warning is given and the card is not looked up.
    if (chosenLabel == "---") {
        r.message = message(MessageKind::Warning, "Ze zvukové knihovny není vybrána žádná složka !!!");
        return r;
    }
    const std::optional<CardLocation> card = locator.find();
    if (!card) {
        r.message = message(MessageKind::Error, kNoCardError);
        return r;
    }
    std::string text;
    // Each line ends in CRLF, which textLines strips again when the file is read.
    for (const std::string& line : pathLines) text += line + "\r\n";
    // Fewer than four lines give the same failure message, and nothing is written, since the size
    // is checked first.
    if (pathLines.size() < 4 || !writeFileAtomically(card->root / "PATH.TXT", text)) {
        r.message = message(MessageKind::Error, "Soubor se na SD kartu nepodařilo uložit !!!");
        return r;
    }
    r.ok = true;
    r.message = message(MessageKind::Information, "Soubor s cestou byl úspěšně uložen.");
    return r;
}

} // namespace tx

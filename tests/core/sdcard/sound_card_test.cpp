/*
 * Tests the SD card side of the sound module. It covers finding the card by volume label, short
 * 8.3 aliases for names on the card, saving and reading the configuration file, reading the sound
 * library with its DIAG.TXT and PATH.TXT, and choosing a sound folder. The Card fixture makes a
 * temporary folder named after the process id, with "card" as the mounted card. card finds it
 * under its label, while noCard points at a folder that does not exist and so always reports no
 * card. Every test works on real files, and TearDown removes the whole folder.
 */
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/sdcard/card_locator.h"
#include "core/sdcard/short_names.h"
#include "core/sdcard/sound_card.h"
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tx {
namespace {

namespace fs = std::filesystem;

// A temporary folder that stands for the mounted card.
struct Card : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("halvo_card_" + std::to_string(::getpid()));
    fs::path root = dir / "card";
    FolderCardLocator card{root, "halvo_sd"};
    FolderCardLocator noCard{dir / "absent", "HALVO_SD"};

    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(dir); }
    void put(const fs::path& relative, const std::string& bytes) {
        fs::create_directories((root / relative).parent_path());
        // Creates the parent folders first, so any nested library path can be written in one call.
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    std::string get(const fs::path& relative) {
        std::ifstream in(root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST(CardLocator, FirstMatchingLabelInMountOrder) {
    // The expected result is /media/e, not the "HALVO_SD" entry listed first: candidates go by
    // mount point order, and a label only has to contain the expected label, case aside.
    const auto found =
        pickCard({{"HALVO_SD", "/media/f"}, {"data", "/media/a"}, {"my_halvo_sd", "/media/e"}});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->mountPoint, "/media/e");
    // The returned label is upper-cased, while a label that is only a prefix of the expected one
    // does not match.
    EXPECT_EQ(found->label, "MY_HALVO_SD");
    EXPECT_FALSE(pickCard({{"HALVO", "/media/a"}}));
}

TEST_F(Card, LabelsAreMatchedToTheirMounts) {
    // Stand-ins for /dev/sdb1 and /dev/disk/by-label: a device file and a link named by its label.
    const fs::path dev = dir / "sdb1";
    std::ofstream(dev) << "";
    fs::create_directories(dir / "by-label");
    // The link name escapes the space as "\x20", and the mounts line escapes it as "\040"; both
    // must come back as a plain space.
    fs::create_symlink(dev, dir / "by-label" / "HALVO\\x20SD");
    const std::string mounts =
        "/dev/sda1 / ext4 rw 0 0\n" + dev.string() + " /media/x/HALVO\\040SD vfat rw 0 0\n";
    // Only the device reached through a label link is reported; the root mount has no label and is
    // skipped.
    const auto volumes = labelledVolumes(dir / "by-label", mounts);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].label, "HALVO SD");
    EXPECT_EQ(volumes[0].mountPoint, "/media/x/HALVO SD");
}

TEST(ShortNames, AliasRule) {
    // A name that already fits 8.3 is only upper-cased. Longer names keep their first six allowed
    // characters and take "~N", where N is the position among same-named siblings ("auta 2" gets
    // ~2). Spaces are dropped, "+" becomes "_", and an extension is cut to three letters.
    EXPECT_EQ(aliasFor("Gear1.sm2", {"Gear1.sm2"}), "GEAR1.SM2");
    EXPECT_EQ(aliasFor("zvukova_knihovna", {"zvukova_knihovna"}), "ZVUKOV~1");
    EXPECT_EQ(aliasFor("Nakladni auta 2", {"Nakladni auta 1", "Nakladni auta 2"}), "NAKLAD~2");
    EXPECT_EQ(aliasFor("a b", {"a b"}), "AB~1");
    EXPECT_EQ(aliasFor("zvuk.wave", {"zvuk.wave"}), "ZVUK~1.WAV");
    EXPECT_EQ(aliasFor("a+b", {"a+b"}), "A_B~1");
}

TEST_F(Card, ConfigurationToTheCardAndBack) {
    BlockValues written(kSoundConfig);
    written.set(snd::Mode, 3);
    written.set(snd::Loop1, 1);
    written.set(snd::StickLeft2, 960);
    const fs::path settings = dir / "settings" / "halvo_v20.ini";
    // Saving writes CONFIG.R20 on the card and also stores the values in the settings INI outside
    // it.
    const CardConfigResult saved = saveConfigToCard(card, written, settings);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.message.text, "Soubor s konfigurací \"CONFIG.R20\" byl úspěšně uložen.");
    EXPECT_FALSE(saved.settingsError);
    EXPECT_EQ(IniFile::load(settings).readInt("Configuration", "Mode", 0), 3);

    const std::string file = get("CONFIG.R20");
    ASSERT_EQ(file.size(), 100u);
    // The file starts with 0x03, the version "2.0" and 0xFF; block byte Bn then sits at offset 5 +
    // n.
    EXPECT_EQ(file.substr(0, 5), std::string("\x03"
                                             "2.0\xFF",
                                             5));
    EXPECT_EQ(static_cast<std::uint8_t>(file[5]), 3);         // B0
    EXPECT_EQ(static_cast<std::uint8_t>(file[5 + 15]), 0x80); // B15: RadioButton1
    EXPECT_EQ(static_cast<std::uint8_t>(file[5 + 19]), 0xFF); // reserved bytes erased
    EXPECT_EQ(static_cast<std::uint8_t>(file[5 + 32]), 0xFF);
    // StickLeft2 is stored as (1376 − 960) / 32 = 13.
    EXPECT_EQ(static_cast<std::uint8_t>(file[5 + 37]), 13); // B37: (1376 − 960) / 32
    // From offset 46 to the end of the 100 bytes the file is padded with 0xFF.
    EXPECT_EQ(file.substr(46), std::string(54, '\xFF'));

    // The module reports a "2.1" with an out-of-range speed and alarm delay.
    std::string reported = file;
    // Reading uses CONFIG.S20, so the written file is reused under that name with version "2.1".
    reported.replace(1, 3, "2.1");
    reported[5 + 9] = '\xFF';  // MaxSpeed: no correction, the field's maximum
    reported[5 + 14] = '\xC9'; // AlarmDelay 201: 0
    put("CONFIG.S20", reported);
    BlockValues read(kSoundConfig);
    const CardConfigResult r = readConfigFromCard(card, read);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.version, "2.1");
    EXPECT_EQ(r.message.text, "Konfigurační soubor \"CONFIG.S20\" byl úspěšně načten.");
    // An unusable MaxSpeed byte reads as 150, and an AlarmDelay of 201 is replaced by 0.
    EXPECT_EQ(read.get(snd::MaxSpeed), 150);
    EXPECT_EQ(read.get(snd::AlarmDelay), 0);
    // Only MaxSpeed differs from what was written; once it is restored, every other value must
    // round-trip unchanged.
    read.set(snd::MaxSpeed, written.get(snd::MaxSpeed));
    EXPECT_EQ(read, written);
}

TEST_F(Card, BadConfigurationFilesLeaveTheEditorAlone) {
    std::string other(100, '\xFF');
    other.replace(0, 4,
                  "\x03"
                  "2.3");
    struct Case {
        std::optional<std::string> file;
        const char* text;
    };
    // A missing file, an empty file, a file of another version ("2.3") and a header without a body
    // all leave the values untouched; only the missing file gets the "nenalezen" message.
    const Case cases[] = {
        {std::nullopt, "Konfigurační soubor \"CONFIG.S20\" nenalezen !!!"},
        {std::string(), "Konfigurační soubor \"CONFIG.S20\" neobsahuje platná data !!!"},
        {other, "Konfigurační soubor \"CONFIG.S20\" neobsahuje platná data !!!"},
        {std::string("\x03"
                     "2.0",
                     4),
         "Konfigurační soubor \"CONFIG.S20\" neobsahuje platná data !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove(root / "CONFIG.S20");
        if (c.file) put("CONFIG.S20", *c.file);
        BlockValues v(kSoundConfig);
        const CardConfigResult r = readConfigFromCard(card, v);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.text, c.text);
        EXPECT_EQ(v, BlockValues(kSoundConfig));
    }
    BlockValues v(kSoundConfig);
    // Without a card, reading and saving both return kNoCardError; saving writes no settings.
    EXPECT_EQ(readConfigFromCard(noCard, v).message.text, std::string(kNoCardError));
    EXPECT_EQ(saveConfigToCard(noCard, v, {}).message.text, std::string(kNoCardError));
}

TEST_F(Card, LinksOnTheCardLeadNowhere) {
    // Files outside the card that the links point at: a valid configuration, a path and versions.
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    std::string config(100, '\xFF');
    config.replace(0, 4,
                   "\x03"
                   "2.1");
    config[5] = 2;
    std::ofstream(outside / "config", std::ios::binary) << config;
    std::ofstream(outside / "path") << "A\r\nB\r\nC\r\nD\r\n";
    std::ofstream(outside / "diag") << "HW:2.2, FW 4.1";
    fs::create_directories(root / "zvukova_knihovna");
    // Each card file is a symbolic link to a valid file outside the card; every one must be
    // treated as absent.
    fs::create_symlink(outside / "config", root / "CONFIG.S20");
    fs::create_symlink(outside / "path", root / "PATH.TXT");
    fs::create_symlink(outside / "diag", root / "DIAG.TXT");

    BlockValues v(kSoundConfig);
    EXPECT_EQ(readConfigFromCard(card, v).message.text, "Konfigurační soubor \"CONFIG.S20\" nenalezen !!!");
    EXPECT_EQ(v, BlockValues(kSoundConfig));
    const LibraryRead r = readLibrary(card);
    // "---" is what the library read reports when no sound path or hardware could be read.
    EXPECT_EQ(r.actualSound, "---");
    EXPECT_EQ(r.hardware, "---");
    ASSERT_TRUE(r.message);
    EXPECT_TRUE(r.message->text.starts_with("Chybějící soubor \"DIAG.TXT\"")) << r.message->text;
}

TEST_F(Card, LibraryReadReportsTheLastFailingCheck) {
    // A card without library and DIAG.TXT: only the DIAG.TXT message, and no tree node.
    put("PATH.TXT", "A\r\nB\r\nC\r\n");
    // PATH.TXT is present but DIAG.TXT is not; the message names DIAG.TXT, and with no library
    // folder the tree is empty and no "not loaded" node is shown.
    LibraryRead r = readLibrary(card);
    ASSERT_TRUE(r.message);
    EXPECT_TRUE(r.message->text.starts_with("Chybějící soubor \"DIAG.TXT\"")) << r.message->text;
    EXPECT_FALSE(r.notLoadedNode);
    EXPECT_TRUE(r.tree.empty());

    // The versions are parsed from "HW:x, FW y" and the rest of the line is ignored; firmware 3.9
    // is marked red.
    put("DIAG.TXT", "HW:2.1, FW 3.9 build 7");
    put("zvukova_knihovna/Tatra/T815/Gear1.wav", "");
    r = readLibrary(card);
    // A PATH.TXT with three lines is reported as damaged once DIAG.TXT is present.
    EXPECT_EQ(r.message->text, "Poškozený soubor \"PATH.TXT\". Proveďte nové uložení na SD kartu [HALVO_SD]");
    EXPECT_EQ(r.hardware, "2.1");
    EXPECT_EQ(r.firmware, "3.9");
    EXPECT_TRUE(r.firmwareRed);

    // A four-line PATH.TXT is valid: its last line becomes actualSound. The warning that is still
    // returned comes from one of the other checks.
    put("PATH.TXT", "ZVUKOV~1\r\nTATRA\r\nT815\r\n\\\\zvukova_knihovna\\Tatra\\T815\r\n");
    r = readLibrary(card);
    EXPECT_EQ(r.message->kind, MessageKind::Warning);
    EXPECT_EQ(r.actualSound, "\\\\zvukova_knihovna\\Tatra\\T815");
    // The disk text is the card's mount folder followed by its label in brackets.
    EXPECT_EQ(r.disk, root.string() + " [HALVO_SD]");

    put("DIAG.TXT", "HW:2.2, FW 4.1");
    // With current versions and a valid path, no check fails and no message is returned.
    EXPECT_FALSE(readLibrary(card).message);
    const LibraryRead none = readLibrary(noCard);
    EXPECT_TRUE(none.notLoadedNode);
    EXPECT_EQ(none.message->text, std::string(kNoCardError));
}

TEST_F(Card, ChoosingASound) {
    put("zvukova_knihovna/Nakladni auta/Tatra 815/Gear1.SM2", "");
    put("zvukova_knihovna/Nakladni auta/Tatra 815/V12/ENGINE1.WAV", "");
    put("zvukova_knihovna/Efekty/Houkacka/SOUND1.WAV", "");
    const LibraryRead lib = readLibrary(card);
    // Categories are listed by name, so "Efekty" comes before "Nakladni auta".
    ASSERT_EQ(lib.tree.size(), 2u);
    EXPECT_EQ(lib.tree[0].name, "Efekty");
    // A folder nested inside a sound ("V12") is listed as a separate sound of the category.
    ASSERT_EQ(lib.tree[1].sounds.size(), 2u); // a folder deeper down is listed under its category
    EXPECT_EQ(lib.tree[1].sounds[1].name, "V12");
    const CardLocation where = *card.find();

    // Choosing from the effects category is refused, and the tree is asked to collapse.
    const SoundChoice effect = chooseSound(where, "Efekty", lib.tree[0].sounds[0]);
    ASSERT_TRUE(effect.error);
    EXPECT_EQ(effect.error->text, "Složku s EFEKTY nelze vybrat pro zvuk motoru !!!");
    EXPECT_TRUE(effect.collapseTree);
    EXPECT_FALSE(effect.chosen);
    // An empty category, and names that climb out of the library with "..", are never chosen.
    EXPECT_FALSE(chooseSound(where, "", {"Nakladni auta", "Nakladni auta"}).chosen);
    EXPECT_FALSE(chooseSound(where, "Nakladni auta", {"x", "../../.."}).chosen);
    EXPECT_FALSE(chooseSound(where, "..", {"x", "x"}).chosen);

    const SoundChoice tatra = chooseSound(where, "Nakladni auta", lib.tree[1].sounds[0]);
    ASSERT_TRUE(tatra.chosen);
    // gear is set because the chosen folder contains Gear1.SM2; the V12 folder has none.
    EXPECT_TRUE(tatra.gear);
    // The first three path lines are the 8.3 aliases of the library, category and sound folders;
    // the fourth is the display path with backslashes.
    EXPECT_EQ(tatra.pathLines, (std::vector<std::string>{"ZVUKOV~1", "NAKLAD~1", "TATRA8~1",
                                                         "\\\\zvukova_knihovna\\Nakladni auta\\Tatra 815"}));
    const SoundChoice deep = chooseSound(where, "Nakladni auta", lib.tree[1].sounds[1]);
    EXPECT_FALSE(deep.gear);
    // A nested sound adds its own folder name to the parent's alias line.
    EXPECT_EQ(deep.pathLines[2], "TATRA8~1\\V12");
    EXPECT_EQ(deep.display, "\\\\zvukova_knihovna\\Nakladni auta\\Tatra 815\\V12");

    EXPECT_EQ(saveSoundChoice(card, "---", {}).message.kind, MessageKind::Warning);
    // A single path line is refused, and the file is not saved.
    EXPECT_EQ(saveSoundChoice(card, tatra.display, {"a"}).message.text,
              "Soubor se na SD kartu nepodařilo uložit !!!");
    const CardConfigResult saved = saveSoundChoice(card, tatra.display, tatra.pathLines);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.message.text, "Soubor s cestou byl úspěšně uložen.");
    // The saved PATH.TXT holds the four lines, each ended by CR LF, and reading the library back
    // reports the same display path.
    EXPECT_EQ(get("PATH.TXT"),
              "ZVUKOV~1\r\nNAKLAD~1\r\nTATRA8~1\r\n\\\\zvukova_knihovna\\Nakladni auta\\Tatra 815\r\n");
    EXPECT_EQ(readLibrary(card).actualSound, tatra.display);
}

} // namespace
} // namespace tx

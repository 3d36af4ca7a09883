/*
 * Tests the sound module page, suffix 20, on a simulated module: configuration write and read,
 * restoring from the settings file after a restart, hardware 2.0 voltage limits, the
 * electric-motor mode on old firmware, neutral and stick limits, missing combo choices, defaults,
 * the loop menu, and the SD-card configuration and sound library. SoundFixture extends
 * SimFormFixture with the page, combo lookup and the settings file. That file must be written
 * before open(), because the window reads it on creation. Checks compare what controls show, the
 * simulator's memory, the settings file and the texts of scripted message boxes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/sound/sound_config_editor.h"
#include "app/sound/sound_library_panel.h"
#include "app/sound_page.h"
#include "app_test.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/sdcard/card_locator.h"
#include "core/settings/ini_file.h"
#include "sim_form_fixture.h"

namespace tx::test {
namespace {

struct SoundFixture : SimFormFixture {
    using SimFormFixture::SimFormFixture;
    // The static_cast relies on page 20 being a SoundPage.
    SoundPage* page() { return static_cast<SoundPage*>(form->page(20)); }
    QComboBox* box(const char* name) { return get<QComboBox>(QLatin1String(name)); }
    // The file sits in the fixture's own temporary folder, so each fixture starts without one.
    QString settingsFile() const { return QDir(dir.path()).filePath(QStringLiteral("halvo_v20.ini")); }
    void writeSettings(const char* text) {
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

// A value away from the start that survives the module's encoding, in a configuration where
// every control is in use: effects on both inputs, so all sixteen loop toggles are enabled.
int wantedValue(const Field& f) {
    // Fixed choices for the mode and both input switches give the configuration that enables every
    // toggle.
    if (f.control == "cbMode20") return 2;
    if (f.control == "cbZapVyp20_A" || f.control == "cbZapVyp20_B") return 2;
    // A digit's character code has the digit's parity, so RadioButton3 gets 1 and RadioButton4
    // gets 0.
    if (f.wire == Wire::Bit) return f.control.back() % 2; // the odd toggles on
    // A combo takes its last entry, or entry 0 when the last is already its start.
    if (f.isCombo()) return f.start == f.maximum ? 0 : f.maximum;
    // A third of the way through the range, snapped down to the step: minimum 0, maximum 100, step
    // 5 gives 33, then 30; if that equals the start it moves up one step.
    int v = f.minimum + (f.maximum - f.minimum) / 3;
    v -= (v - f.minimum) % f.step;
    if (v == f.start) v += f.step;
    // The round trip through the module encoding makes the expected value one a read can give
    // back.
    return decodeField(f, encodeField(f, v));
}

TEST(SoundPage, WriteThenReadRestoresEveryControlAndARestartToo) {
    SoundFixture fx("2.1");
    fx.open();
    std::map<std::string_view, int> wanted;
    // Combos first (a neutral choice moves the stick limits), then positions, then the toggles.
    for (int pass = 0; pass < 3; ++pass)
        for (const Field& f : kSoundConfigFields) {
            // 0 for combos, 2 for bit toggles and 1 for the rest, matching the three passes.
            const int kind = f.isCombo() ? 0 : f.wire == Wire::Bit ? 2 : 1;
            if (!f.hasControl() || kind != pass) continue;
            wanted[f.control] = wantedValue(f);
            userSets(fx, f, wanted[f.control]);
        }
    fx.run(QStringLiteral("btnWRTCFG20"));
    ASSERT_EQ(fx.texts("information").value(0), QString::fromUtf8("Konfigurace byla úspěšně zapsána !"));
    EXPECT_EQ(fx.memory(16), 0xAA);                              // toggles 1, 3, 5, 7
    EXPECT_TRUE(fx.get(QStringLiteral("ImgCon20"))->isHidden()); // the wiring of a "2.1"
    EXPECT_FALSE(fx.get(QStringLiteral("ImgCon21"))->isHidden());
    // A write also stores the configuration in the settings file.
    EXPECT_EQ(IniFile::load(fx.settingsFile().toStdString()).readInt("Configuration", "Reverse1", 0), 1);

    // Resetting the editor to the table's defaults and redrawing means only a real read can bring
    // the wanted values back.
    fx.page()->configEditor()->values() = BlockValues(kSoundConfig);
    fx.page()->configEditor()->refresh();
    fx.run(QStringLiteral("btnREADCFG20"));
    EXPECT_EQ(fx.texts("information").value(1), QString::fromUtf8("Konfigurace byla úspěšně vyčtena !"));
    for (const Field& f : kSoundConfigFields) {
        if (f.hasControl()) {
            EXPECT_EQ(shown(fx, f), wanted[f.control]) << f.control;
        }
    }

    // A second fixture with a copy of the settings file stands for a restart; its controls must
    // match without any read.
    SoundFixture again("2.1");
    QFile::copy(fx.settingsFile(), again.settingsFile());
    again.open();
    for (const Field& f : kSoundConfigFields) {
        if (f.hasControl()) {
            EXPECT_EQ(shown(again, f), wanted[f.control]) << "after restart " << f.control;
        }
    }
}

TEST(SoundPage, HardwareTwoZeroTakesAtMostFivePointFiveVolts) {
    SoundFixture fx("2.0");
    // Settings ask for 60 with the guard on, above what hardware 2.0 takes.
    fx.writeSettings("[Configuration]\nVoltage=60\nVoltageGuard=1\n");
    fx.open();
    auto* voltage = fx.get<QSpinBox>(QStringLiteral("udRcs20"));
    EXPECT_EQ(voltage->value(), 60);
    fx.run(QStringLiteral("btnWRTCFG20"));
    // The write clamps the value to 55, 5.5 V, in the module, in the spin box and in its maximum.
    EXPECT_EQ(fx.memory(8), 55);
    EXPECT_EQ(voltage->value(), 55);
    EXPECT_EQ(voltage->maximum(), 55);
    EXPECT_EQ(fx.get<QLineEdit>(QStringLiteral("eVoltage20"))->text(),
              QStringLiteral("Sound ALARM pod 5.5 V"));
    EXPECT_FALSE(fx.get(QStringLiteral("ImgCon20"))->isHidden());
    EXPECT_TRUE(fx.get(QStringLiteral("ImgCon21"))->isHidden());
}

TEST(SoundPage, ElectricMotorFallsBackOnOldFirmware) {
    SoundFixture fx("2.0", "1.9");
    fx.open();
    fx.run(QStringLiteral("btnREADCFG20")); // the version labels now read 2.0 and 1.9
    // Firmware 1.9 refuses index 3 with a warning, and both the combo and the stored value fall
    // back to 0.
    fx.box("cbMode20")->setCurrentIndex(3);
    EXPECT_EQ(fx.texts("warning").value(0), QString::fromUtf8("Tato volba je zvukovým modulem podporovaná od "
                                                              "firmware v2.0\r\r                   Prosím, "
                                                              "proveďte upgrade firmware."));
    EXPECT_EQ(fx.box("cbMode20")->currentIndex(), 0);
    EXPECT_EQ(fx.page()->configEditor()->values().get(snd::Mode), 0);
}

TEST(SoundPage, ElectricMotorGateGuardsEveryDefinitionChange) {
    // The electric mode comes from the settings file, before the page knows the module's versions;
    // a write then shows 2.0 and 1.9, and the next change of the engine start refuses the mode.
    SoundFixture fx("2.0", "1.9");
    fx.writeSettings("[Configuration]\nMode=3\n");
    fx.open();
    fx.run(QStringLiteral("btnWRTCFG20"));
    ASSERT_EQ(fx.box("cbMode20")->currentIndex(), 3);
    // Any definition change rechecks the mode against the versions learnt from the write.
    fx.box("cbStartEngine")->setCurrentIndex(1);
    EXPECT_EQ(fx.texts("warning").size(), 1);
    EXPECT_EQ(fx.box("cbMode20")->currentIndex(), 0);
    EXPECT_EQ(fx.page()->configEditor()->values().get(snd::Mode), 0);
}

TEST(SoundPage, NeutralByHandMovesTheLimitsAndAReadDoesNot) {
    SoundFixture fx("2.1");
    fx.open();
    // Choosing neutral by hand moves all four limit sliders.
    fx.box("cbNeutral20")->setCurrentIndex(3);
    for (const char* bar : {"tbLeft20_1", "tbLeft20_0"})
        EXPECT_EQ(fx.get<QSlider>(QLatin1String(bar))->value(), 1304);
    for (const char* bar : {"tbRight20_1", "tbRight20_0"})
        EXPECT_EQ(fx.get<QSlider>(QLatin1String(bar))->value(), 1704);
    fx.run(QStringLiteral("btnWRTCFG20"));
    // Changing neutral by hand after a write shows a warning starting POZOR!.
    fx.box("cbNeutral20")->setCurrentIndex(0);
    EXPECT_EQ(fx.texts("warning").value(0).left(6), QStringLiteral("POZOR!"));
    // A read restores neutral 3 but leaves the sliders at the stored limits instead of recomputing
    // them.
    fx.run(QStringLiteral("btnREADCFG20"));
    EXPECT_EQ(fx.box("cbNeutral20")->currentIndex(), 3);
    EXPECT_EQ(fx.get<QSlider>(QStringLiteral("tbLeft20_0"))->value(), 1312); // as stored: step 2
    EXPECT_EQ(fx.get<QSlider>(QStringLiteral("tbRight20_0"))->value(), 1696);
}

TEST(SoundPage, MissingSelectionWarnsAndLeavesTheModuleAlone) {
    SoundFixture fx("2.1");
    fx.open();
    const std::uint8_t before = fx.memory(5);
    // Index -1 leaves the combo with no choice.
    fx.box("cbFailSafe20")->setCurrentIndex(-1);
    // Clicked directly, because the write should be refused before any operation starts.
    fx.get<QPushButton>(QStringLiteral("btnWRTCFG20"))->click();
    EXPECT_FALSE(fx.form->runner().busy());
    EXPECT_EQ(fx.texts("warning"), QStringList{QString::fromUtf8(
                                       "Neplatné nastavení, chybí volba v některé rozbalovací nabídce !!!")});
    EXPECT_TRUE(fx.texts("information").isEmpty());
    EXPECT_EQ(fx.memory(5), before);
    // Not even the settings file is written.
    EXPECT_FALSE(QFile::exists(fx.settingsFile()));
}

TEST(SoundPage, DefaultsLoopMenuAndDefinitionTab) {
    SoundFixture fx("2.1");
    fx.open();
    SoundPage* page = fx.page();
    // The loop menu switches the enabled toggles only: mode 0 with four effects on input 2.
    fx.box("cbZapVyp20_B")->setCurrentIndex(1);
    fx.get<QAction>(QStringLiteral("Oznaitve1"))->trigger();
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(fx.get<QRadioButton>(QStringLiteral("RadioButton%1").arg(k))->isChecked(), k <= 4) << k;
    // In mode 1 the group's context menu is turned off and the fourth input-2 label says the input
    // stays unused.
    fx.box("cbMode20")->setCurrentIndex(1);
    EXPECT_EQ(fx.get(QStringLiteral("GroupBox29"))->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(fx.get<QLabel>(QStringLiteral("lblInput2_4"))->text(),
              QString::fromUtf8("...Vstup zůstává nevyužitý..."));

    // A user's change marks "Definice zvuku" until the sub-page changes.
    QTabWidget* tabs = page->settingsTabs();
    // The spaced, starred title marks a pending change; viewing the tab removes the mark.
    EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("* D e f i n i c e  z v u k u *"));
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("Definice zvuku"));

    fx.box("cbInicZvuk20")->setCurrentIndex(0);
    fx.box("cbMode20")->setCurrentIndex(2);
    fx.box("cbZapVyp20_A")->setCurrentIndex(1);
    // With input 1 on in mode 2, a different set of input labels shows.
    EXPECT_FALSE(fx.get(QStringLiteral("lblInput1_3"))->isHidden());
    EXPECT_TRUE(fx.get(QStringLiteral("lblInput1_1"))->isHidden());
    EXPECT_EQ(fx.get<QLabel>(QStringLiteral("lblInput1_3"))->text(),
              QString::fromUtf8("1 -> SOUND9.WAV -> libovolný zvuk"));
    // Yes answers the confirmation of the reset to defaults.
    fx.prompts.answers = {true};
    page->btnDefault20Click();
    EXPECT_EQ(fx.texts("information").last(),
              QString::fromUtf8("Nastavení bylo uvedeno do výchozích hodnot. Nyní je potřeba konfiguraci "
                                "zapsat do RC modulu."));
    EXPECT_EQ(fx.box("cbMode20")->currentIndex(), 0);
    EXPECT_EQ(fx.box("cbInicZvuk20")->currentIndex(), 0); // the one option Default leaves alone
    EXPECT_EQ(fx.get<QSpinBox>(QStringLiteral("udAlarmDelay20"))->value(), 1000);
    EXPECT_FALSE(fx.get<QRadioButton>(QStringLiteral("RadioButton1"))->isChecked());
    EXPECT_EQ(fx.get<QLabel>(QStringLiteral("lblInput1_2"))->text(),
              QString::fromUtf8("ENGINE1.xxx -> startování motoru"));
}

TEST(SoundPage, CardConfigurationAndLibrary) {
    SoundFixture fx("2.1");
    fx.open();
    SoundPage* page = fx.page();
    QTemporaryDir card;
    // The card is a temporary folder with a volume label, so no real card is needed.
    page->setCardLocator(std::make_unique<FolderCardLocator>(card.path().toStdString(), "HALVO_SD"));
    const QDir root(card.path());

    fx.box("cbMode20")->setCurrentIndex(2);
    fx.get<QRadioButton>(QStringLiteral("RadioButton9"))->click();
    // Saving to the card writes CONFIG.R20 and also stores the configuration in the settings file.
    fx.get<QPushButton>(QStringLiteral("btnSaveConfigToSD20"))->click();
    EXPECT_EQ(fx.texts("information").last(),
              QString::fromUtf8("Soubor s konfigurací \"CONFIG.R20\" byl úspěšně uložen."));
    EXPECT_EQ(
        IniFile::load(fx.settingsFile().toStdString()).readString("Configuration", "StillAroundLow", ""),
        "10000000");

    // The module's report comes back as CONFIG.S20 of a "2.0".
    QFile r20(root.filePath("CONFIG.R20"));
    ASSERT_TRUE(r20.open(QIODevice::ReadOnly));
    QByteArray s20 = r20.readAll();
    // One changed byte turns the saved file into the report of a 2.0 module, as the label check
    // below expects.
    s20[3] = '0';
    QFile out(root.filePath("CONFIG.S20"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(s20);
    out.close();
    // Mode back to 0, so the read from the card has something to restore.
    fx.box("cbMode20")->setCurrentIndex(0);
    fx.get<QPushButton>(QStringLiteral("btnReadConfigOfSD20"))->click();
    EXPECT_EQ(fx.texts("information").last(),
              QString::fromUtf8("Konfigurační soubor \"CONFIG.S20\" byl úspěšně načten."));
    EXPECT_EQ(fx.box("cbMode20")->currentIndex(), 2);
    EXPECT_TRUE(fx.get<QRadioButton>(QStringLiteral("RadioButton9"))->isChecked());
    EXPECT_EQ(fx.get<QLabel>(QStringLiteral("lblRCsHWVersion20"))->text(), QStringLiteral("2.0"));
    EXPECT_FALSE(fx.get(QStringLiteral("ImgCon20"))->isHidden());

    // The library: an effect folder cannot be chosen; a sound folder is written to PATH.TXT.
    root.mkpath(QStringLiteral("zvukova_knihovna/Efekty/Houkacka"));
    root.mkpath(QStringLiteral("zvukova_knihovna/Tanky/T-72"));
    QFile diag(root.filePath("DIAG.TXT"));
    ASSERT_TRUE(diag.open(QIODevice::WriteOnly));
    // A diagnostic file on the card; the library read still fails for lack of PATH.TXT.
    diag.write("HW:2.0, FW 4.0");
    diag.close();
    // Save stays disabled until a sound folder is chosen.
    EXPECT_FALSE(fx.get(QStringLiteral("btnSaveSoundBookOfSD20"))->isEnabled());
    fx.get<QPushButton>(QStringLiteral("btnReadSoundBookOfSD20"))->click();
    EXPECT_EQ(fx.texts("error").last(),
              QString::fromUtf8("Chybějící soubor \"PATH.TXT\". Proveďte nové uložení na "
                                "SD kartu [HALVO_SD]"));
    auto* tree = fx.get<QTreeWidget>(QStringLiteral("TreeView1"));
    // The two top-level entries are the Efekty and Tanky folders.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    page->libraryPanel()->SpeedButton3Click();
    // Choosing the effect folder is refused, collapses it and leaves no sound chosen.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    EXPECT_EQ(fx.texts("error").last(),
              QString::fromUtf8("Složku s EFEKTY nelze vybrat pro zvuk motoru !!!"));
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(fx.get<QLabel>(QStringLiteral("lblChooseSound20"))->text(), QStringLiteral("---"));
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    EXPECT_EQ(fx.get<QLabel>(QStringLiteral("lblChooseSound20"))->text(),
              QStringLiteral("\\\\zvukova_knihovna\\Tanky\\T-72"));
    fx.get<QPushButton>(QStringLiteral("btnSaveSoundBookOfSD20"))->click();
    EXPECT_EQ(fx.texts("information").last(), QString::fromUtf8("Soubor s cestou byl úspěšně uložen."));
    QFile path(root.filePath("PATH.TXT"));
    ASSERT_TRUE(path.open(QIODevice::ReadOnly));
    // PATH.TXT holds the library folder's short name, the two folder names upper-cased, then the
    // full path, each line ending in CR LF.
    EXPECT_EQ(path.readAll(),
              QByteArray("ZVUKOV~1\r\nTANKY\r\nT-72\r\n\\\\zvukova_knihovna\\Tanky\\T-72\r\n"));
    EXPECT_EQ(fx.get<QLabel>(QStringLiteral("lblActualSound20"))->text(),
              QStringLiteral("\\\\zvukova_knihovna\\Tanky\\T-72"));
}

} // namespace
} // namespace tx::test

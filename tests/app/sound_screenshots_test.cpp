/*
 * Drives a simulated "2.1" module through page 20 of the main form, which is then used as a
 * SoundPage, and saves grabs of the whole window as PNG files under the build directory's
 * screenshots folder. Autodetection has to finish on the form's runner before any shot is taken.
 * After that, combo boxes and radio buttons are set by object name. Last, a temporary folder with
 * library folders and a DIAG.TXT is given to the page's card locator and read into the tree. The
 * test checks only that all four files were saved, not what they show.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/module_page.h"
#include "app/sound/sound_library_panel.h"
#include "app/sound_page.h"
#include "app_test.h"
#include "core/link/clock.h"
#include "core/sdcard/card_locator.h"
#include "sim/sim_driver.h"

namespace tx::test {

namespace {

// Writes screenshots/sound20_<what>.png: the sound page's configuration in the start state of a
// "2.1" module and in mode "Pouze efekty" with four effects on input 1 and loops chosen, and its
// "Definice zvuku" sub-page, so a person can judge them.
TEST(Screenshots, SoundPageInUse) {
    // The clock and config are passed into SimDriver, and the fixture holds &sim, so these locals
    // have to be declared before sim and f, which are destroyed before them.
    VirtualClock clock;
    SimConfig config;
    config.module.hardware = "2.1";
    SimDriver sim(clock, config);
    FormFixture f({}, {}, &sim);
    f.start();
    TMainForm& form = *f.form;
    form.selectPage(20);
    ModulePage* page = form.page(20);
    // The click only starts autodetection. waitFor polls until the runner is no longer busy, and a
    // false result stops the test so that no shot shows a half-read module.
    page->autodetectButton()->click();
    ASSERT_TRUE(waitFor([&] { return !form.runner().busy(); }));
    QDir dir(QStringLiteral(TX_BINARY_DIR));
    dir.mkpath("screenshots");
    dir.cd("screenshots");
    int written = 0;
    // Each shot selects the page and tab again and then processes pending events so the change is
    // laid out before the grab. written counts only the saves that succeed, and it is compared
    // with 4 at the end.
    auto shoot = [&](int tab, const QString& name) {
        form.selectPage(20);
        page->settingsTabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        if (form.grab().save(dir.filePath(QStringLiteral("sound20_%1.png").arg(name)))) ++written;
    };
    shoot(0, QStringLiteral("config_start"));
    // The combo is looked up by object name across the whole form, and the index is a position in
    // its list.
    auto set = [&](const char* name, int index) {
        form.findChild<QComboBox*>(QLatin1String(name))->setCurrentIndex(index);
    };
    set("cbMode20", 2);
    set("cbZapVyp20_A", 1);
    set("cbZapVyp20_B", 2);
    set("cbVoltageGuard20", 1);
    set("cbCalKnipl20", 1);
    // Clicks the radio buttons with object names RadioButton1, RadioButton4 and RadioButton10.
    for (int k : {1, 4, 10}) form.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(k))->click();
    shoot(0, QStringLiteral("config_effects"));
    shoot(1, QStringLiteral("definition_effects"));
    set("cbMode20", 3);
    set("cbStartEngine", 1);
    // A card with a small library, read and a sound chosen.
    QTemporaryDir card;
    // mkpath also creates each parent folder, so the four paths give three folders under
    // zvukova_knihovna with one or two subfolders each.
    for (const char* folder :
         {"zvukova_knihovna/Nakladni auta/Tatra 815", "zvukova_knihovna/Nakladni auta/Liaz",
          "zvukova_knihovna/Tanky/T-72", "zvukova_knihovna/Efekty/Houkacka"})
        QDir(card.path()).mkpath(QLatin1String(folder));
    // DIAG.TXT is written at the card's root with a CRLF line ending.
    QFile diag(QDir(card.path()).filePath("DIAG.TXT"));
    ASSERT_TRUE(diag.open(QIODevice::WriteOnly));
    diag.write("HW:2.1, FW 4.1\r\n");
    diag.close();
    auto* sound = static_cast<SoundPage*>(page);
    // The page takes ownership of the locator through the unique_ptr. The locator points at the
    // temporary folder and is given the name "HALVO_SD".
    sound->setCardLocator(std::make_unique<FolderCardLocator>(card.path().toStdString(), "HALVO_SD"));
    // The panel's click handler is called directly, so the library is read without a button press.
    sound->libraryPanel()->btnReadSoundBookOfSD20Click();
    auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    tree->expandAll();
    // expandAll comes first so that the chosen child, the second entry under the second top-level
    // item, is visible in the grab.
    tree->setCurrentItem(tree->topLevelItem(1)->child(1));
    shoot(1, QStringLiteral("definition_electric"));
    // On failure, the folder's absolute path is printed so the files can be found.
    EXPECT_EQ(written, 4) << dir.absolutePath().toStdString();
}

} // namespace
} // namespace tx::test

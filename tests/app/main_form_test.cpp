/*
 * Tests of the main window over a scripted cable. They check the captions of the pages and
 * sub-pages, the hints on buttons, and which service, firmware and defaults extras each start-up
 * argument reveals. They also check how the cable's state shows in every page's identity labels
 * and locks: absent, no driver library, old firmware, supported, unplugged and plugged in again,
 * and a failed baud setup. Pages are addressed by the suffixes in kSuffixes, which also end the
 * widgets' object names. The lookup helpers report a missing widget as a test failure and return
 * null.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "app/module_page.h"
#include "app_test.h"

namespace tx::test {
namespace {

// Each suffix is both the argument to page() and the ending of that page's widget names, for
// example ftName40.
constexpr int kSuffixes[] = {10, 20, 30, 40, 50, 60};

QString fwLabelName(int suffix) {
    // The firmware label is spelled differently per page: suffix 40 gives "ftFw40", while 50 gives
    // "ftFW50", because 30, 50 and 60 use a capital W.
    const bool capitalW = suffix == 30 || suffix == 50 || suffix == 60;
    return QStringLiteral("%1%2").arg(capitalW ? "ftFW" : "ftFw").arg(suffix);
}

QLabel* label(TMainForm& form, const QString& name) {
    auto* l = form.findChild<QLabel*>(name);
    EXPECT_NE(l, nullptr) << name.toStdString();
    return l;
}

QString text(TMainForm& form, const QString& name) {
    QLabel* l = label(form, name);
    // Returns an empty string for a missing label, so the comparison fails instead of
    // dereferencing null.
    return l ? l->text() : QString();
}

QWidget* widget(TMainForm& form, const char* name) {
    auto* w = form.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The visible service/firmware tabs and defaults buttons, as "S20", "F40", "D30", …
QStringList visibleExtras(TMainForm& form) {
    QStringList out;
    for (int s : kSuffixes) {
        ModulePage* p = form.page(s);
        if (p->serviceTab() >= 0 && p->settingsTabs()->isTabVisible(p->serviceTab()))
            out << QStringLiteral("S%1").arg(s);
        if (p->firmwareTab() >= 0 && p->settingsTabs()->isTabVisible(p->firmwareTab()))
            out << QStringLiteral("F%1").arg(s);
        if (!p->defaultsButton()->isHidden()) out << QStringLiteral("D%1").arg(s);
    }
    return out;
}

TEST(MainForm, PagesAndSubPagesInOrder) {
    FormFixture f;
    TMainForm& form = *f.form;
    // The window opens at a fixed size of 996 by 790.
    EXPECT_EQ(form.size(), QSize(996, 790));
    EXPECT_TRUE(form.windowTitle().startsWith("TX Config "));
    const QStringList pages = {"Halvo v2.x", "Orvak v3.x",  "Orvak v4.x", "Orvak v5.0",
                               "Orvak v6.0", "Ostrel v1.0", "O programu"};
    ASSERT_EQ(form.pcSelect()->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) EXPECT_EQ(form.pcSelect()->tabText(i), pages[i]);
    EXPECT_EQ(form.pcSelect()->currentIndex(), 0);

    // Sub-page captions per suffix; before any cable is detected, every identity and version label
    // on every page reads "---".
    const std::pair<int, QStringList> subPages[] = {
        {20, {"Konfigurace", "Definice zvuku", "Servis", "Firmware"}},
        {30, {"Konfigurace", "Program č.0", "Servis"}},
        {40, {"Konfigurace", "Program č.0", "Servis", "Firmware"}},
        {50, {"Konfigurace", "Program č.0", "Servis"}},
        {60,
         {"Konfigurace", "Konfigurace vstupu - BASIC", "Konfigurace vstupu - EXPERT", "Servis", "Firmware"}},
        {10, {"Konfigurace", "Servis", "Firmware"}},
    };
    for (const auto& [suffix, captions] : subPages) {
        QTabWidget* tabs = form.findChild<QTabWidget*>(QStringLiteral("pcSettings%1").arg(suffix));
        ASSERT_NE(tabs, nullptr);
        QStringList got;
        for (int i = 0; i < tabs->count(); ++i) got << tabs->tabText(i);
        EXPECT_EQ(got, captions) << suffix;
        for (const char* prefix :
             {"ftName", "ftSN", "ftDrv", "ftLbr", "ftType", "lblRCsHWVersion", "lblRCsFWVersion"})
            EXPECT_EQ(text(form, QString::fromLatin1(prefix) + QString::number(suffix)), "---");
        EXPECT_EQ(text(form, fwLabelName(suffix)), "---");
    }
}

TEST(MainForm, EveryButtonHintsInTheStatusBar) {
    FormFixture f;
    const auto buttons = f.form->findChildren<QPushButton*>();
    // The lower bound makes sure the button search found the window's buttons at all, so the loop
    // cannot pass while checking nothing.
    ASSERT_GT(buttons.size(), 60);
    for (QPushButton* b : buttons) {
        // The language group stays hidden (see the About-page test), so its buttons are not
        // checked.
        if (b->parentWidget()->objectName() == "gbLanguage") continue; // hidden for good
        EXPECT_FALSE(b->statusTip().isEmpty()) << b->objectName().toStdString();
        // The tooltip must equal the status-bar hint, so both show the same text.
        EXPECT_EQ(b->toolTip(), b->statusTip()) << b->objectName().toStdString();
    }
}

TEST(MainForm, StartupModesShowExactlyTheirFunctions) {
    const QStringList allService = {"S10", "S20", "S30", "S40", "S50", "S60"};
    struct Case {
        QStringList args;
        QStringList visible;
    };
    // Each set of start-up arguments is paired with exactly the extras it should reveal; with no
    // arguments, none of them is visible.
    const Case cases[] = {
        {{}, {}},
        {{"dovoro"}, allService},
        {{"můjVIVIZURtest"}, allService},
        {{"xq"}, {"F40", "F60", "F10"}},
        {{"Ruvizu"},
         {"S20", "D20", "S30", "D30", "S40", "F40", "D40", "S50", "D50", "S60", "F60", "D60", "S10", "F10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // A fresh fixture with a supported cable for each case; extras are read only after the
        // first detection has been shown.
        FormFixture f(c.args, {supportedCable()});
        f.start();
        QStringList got = visibleExtras(*f.form);
        QStringList want = c.visible;
        got.sort();
        // Both lists are sorted, so only which extras appear is compared, not their order.
        want.sort();
        EXPECT_EQ(got, want);
    }
}

TEST(MainForm, NoCableWarnsAndLocks) {
    FormFixture f;
    f.start();
    TMainForm& form = *f.form;
    // With no cable, start-up shows exactly one box: a stripe warning with the not-found text.
    ASSERT_EQ(f.prompts.boxes.size(), 1u);
    EXPECT_EQ(f.prompts.boxes[0].kind, "stripe");
    EXPECT_EQ(f.prompts.boxes[0].title, "Varování");
    EXPECT_EQ(f.prompts.boxes[0].text, QString::fromUtf8(kCableNotFoundWarning));
    for (int s : kSuffixes) {
        EXPECT_FALSE(form.page(s)->operationControlsUnlocked());
        EXPECT_FALSE(form.page(s)->autodetectButton()->isEnabled());
        EXPECT_EQ(text(form, QStringLiteral("ftName%1").arg(s)), "---");
    }
    // CableIndex is -1 when no cable is found; when the driver library is not loaded it is -2 and
    // no box is shown (below).
    EXPECT_EQ(form.cableState().CableIndex, -1);

    // Without a driver library nothing is shown at all.
    FormFixture noLibrary;
    // The status is set before start, so the very first detection sees the missing library.
    noLibrary.driver.countStatus = FT_LIBRARY_NOT_LOADED;
    noLibrary.start();
    EXPECT_TRUE(noLibrary.prompts.boxes.empty());
    EXPECT_EQ(noLibrary.form->cableState().CableIndex, -2);
}

TEST(MainForm, UnsupportedCableFirmwareIsRedAndLocks) {
    FormFixture f({}, {oldCable()});
    f.start();
    TMainForm& form = *f.form;
    ASSERT_EQ(f.prompts.boxes.size(), 1u);
    EXPECT_EQ(f.prompts.boxes[0].kind, "warning");
    EXPECT_EQ(f.prompts.boxes[0].text, QString::fromUtf8(kCableFirmwareWarning));
    QLabel* fw = label(form, "ftFw40");
    // The old cable's firmware version is still shown, in bold red, and every page stays locked.
    EXPECT_EQ(fw->text(), "1.5");
    EXPECT_TRUE(fw->font().bold());
    EXPECT_EQ(fw->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    for (int s : kSuffixes) EXPECT_FALSE(form.page(s)->operationControlsUnlocked());
}

TEST(MainForm, SupportedCableUnlocksAndFollowsUnplugAndReplug) {
    // A non-matching FTDI device at index 0 makes the detection skip it, so the supported cable is
    // found at index 1.
    FormFixture f({"ruvizu"}, {{"Other FTDI device", "X1", true, 0}, supportedCable()});
    f.start();
    TMainForm& form = *f.form;
    EXPECT_TRUE(f.prompts.boxes.empty());
    auto expectCable = [&] {
        for (int s : kSuffixes) {
            EXPECT_EQ(text(form, QStringLiteral("ftName%1").arg(s)), "TX_BRIDGE");
            EXPECT_EQ(text(form, QStringLiteral("ftSN%1").arg(s)), "TXB00417");
            EXPECT_EQ(text(form, QStringLiteral("ftType%1").arg(s)), "FT232R");
            EXPECT_EQ(text(form, QStringLiteral("ftDrv%1").arg(s)), "2.0C.1C");
            QLabel* fw = label(form, fwLabelName(s));
            EXPECT_EQ(fw->text(), "2.0");
            EXPECT_EQ(fw->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
            EXPECT_TRUE(form.page(s)->operationControlsUnlocked());
            EXPECT_TRUE(form.page(s)->autodetectButton()->isEnabled());
        }
        // These write and save buttons stay disabled even when a supported cable has unlocked the
        // pages.
        for (const char* name : {"btnWriteFw20", "btnServiceWrite30", "btnSaveEEPFile30", "btnServiceWrite40",
                                 "btnSaveEEPFile40", "btnWriteFw40", "btnServiceWrite50", "btnSaveEEPFile50",
                                 "btnServiceWrite60", "btnSaveEEPFile60"})
            EXPECT_FALSE(widget(form, name)->isEnabled()) << name;
    };
    expectCable();
    EXPECT_EQ(form.cableState().CableIndex, 1);

    // Removes the device at index 1 (the supported cable), then waits for the detection that the
    // USB event causes.
    f.driver.unplug(1);
    f.usbEventAndWait();
    for (int s : kSuffixes) {
        for (const char* prefix :
             {"ftName", "ftSN", "ftDrv", "ftLbr", "ftType", "lblRCsHWVersion", "lblRCsFWVersion"})
            EXPECT_EQ(text(form, QString::fromLatin1(prefix) + QString::number(s)), "---");
        QLabel* fw = label(form, fwLabelName(s));
        EXPECT_EQ(fw->text(), "---");
        // After unplugging, the firmware label loses its bold along with its text.
        EXPECT_FALSE(fw->font().bold());
        EXPECT_FALSE(form.page(s)->operationControlsUnlocked());
    }
    EXPECT_TRUE(f.prompts.boxes.empty()) << "the not-found warning belongs to the start only";

    // Plugging the cable back in is modelled by appending it again; the same identity has to come
    // back on every page.
    f.driver.devices.push_back(supportedCable());
    f.usbEventAndWait();
    expectCable();
}

TEST(MainForm, LineSetupFailureShowsDriverAndSetupErrors) {
    FormFixture f({}, {supportedCable()});
    // The baud-rate call fails, but the cable itself is still found.
    f.driver.baudStatus = FT_IO_ERROR;
    f.start();
    // Both boxes can come after the first detection, so the test waits for two rather than reading
    // them right after start.
    ASSERT_TRUE(waitFor([&] { return f.prompts.boxes.size() >= 2; }));
    EXPECT_EQ(f.prompts.boxes[0].kind, "error");
    // The driver's error comes first, then the window's own message about the rate.
    EXPECT_EQ(f.prompts.boxes[0].text, "FT_SetBaudRate - General IO error...");
    EXPECT_EQ(f.prompts.boxes[1].text,
              QString::fromUtf8("Nepodařilo se nastavit komunikační rychlost na 9600Bd !!!"));
    // The identity is shown, the lock stays as it was.
    EXPECT_EQ(text(*f.form, "ftName40"), "TX_BRIDGE");
    // The cable's identity is still shown, but a failed setup leaves the page locked.
    EXPECT_FALSE(f.form->page(40)->operationControlsUnlocked());
}

TEST(MainForm, AboutPageLinksOpenTheSiteAndTheHistoryBesideTheProgram) {
    FormFixture f;
    QWidget* download = widget(*f.form, "BitBtn3");
    // Both download buttons go through the fixture's openUrl hook, so no browser opens; they must
    // give the same URL.
    static_cast<QPushButton*>(download)->click();
    static_cast<QPushButton*>(widget(*f.form, "btnDownloadFromInternet40"))->click();
    ASSERT_EQ(f.openedUrls.size(), 2u);
    EXPECT_TRUE(f.openedUrls[0].toString().endsWith("/downloads.html"));
    // The URL must use no backslashes.
    EXPECT_FALSE(f.openedUrls[0].toString().contains('\\'));
    EXPECT_EQ(f.openedUrls[1], f.openedUrls[0]);
    // The history file is expected in the program's own folder.
    EXPECT_EQ(AboutPage::historyUrl().toLocalFile(), QCoreApplication::applicationDirPath() + "/history.txt");
    EXPECT_TRUE(widget(*f.form, "gbLanguage")->isHidden());
}

} // namespace
} // namespace tx::test

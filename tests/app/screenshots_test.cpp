/*
 * Produces one PNG per top-level page and per settings sub-page of each module page, plus one of
 * the cable-not-found warning dialog, for a person to inspect rather than for assertions. It first
 * detects a simulated hardware 4.1 module, then drives page 40's service and firmware buttons so
 * those sub-pages show data. After that it walks the page selector and each page's tabs, grabbing
 * the window once events are processed. The only check is that at least one file was written.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/module_page.h"
#include "app/stripe_warning_dialog.h"
#include "app_test.h"
#include "core/link/clock.h"
#include "sim/sim_driver.h"

namespace tx::test {
namespace {

// Writes screenshots/<page>_<sub-page>.png into the build folder, with every hidden function
// shown and a virtual generation-4 module detected, so a person can look at every page.
TEST(Screenshots, EveryPageAndSubPage) {
    VirtualClock clock;
    SimConfig config;
    config.module.hardware = "4.1";
    SimDriver sim(clock, config);
    FormFixture f({"ruvizu"}, {}, &sim);
    f.start();
    TMainForm& form = *f.form;
    form.page(20)->autodetectButton()->click();
    // Detection has to finish first, since the service buttons below work on the detected module.
    ASSERT_TRUE(waitFor([&] { return !f.prompts.boxes.empty() && !form.runner().busy(); }));

    // The generation-4 service and firmware sub-pages at work: memory read, voltage measured and
    // corrected, a firmware file loaded and uploaded.
    ModulePage* p40 = form.page(40);
    // Each button starts an operation; waiting until the runner is idle keeps the operations
    // strictly one after another.
    auto run = [&](const char* name) {
        p40->findChild<QPushButton*>(QString::fromLatin1(name))->click();
        ASSERT_TRUE(waitFor([&] { return !form.runner().busy(); }));
    };
    run("btnServiceRead40");
    run("btnReadUcc40");
    // A correction of -3 hundredths makes the voltage sub-page show a corrected value.
    p40->findChild<QSpinBox*>(QStringLiteral("udKorekceUcc40"))->setValue(-3);
    QTemporaryDir files;
    const QString firmware = files.filePath("orvak40.bin");
    {
        QFile bin(firmware);
        ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
        // 5000 filler bytes with the signature HW4.0FW3.7 written over bytes 64 to 73; a hardware
        // 4.0 file is the kind a 4.1 module accepts in the firmware tests.
        QByteArray bytes(5000, '\x5A');
        bytes.replace(64, 10, "HW4.0FW3.7");
        bin.write(bytes);
    }
    // Scripts the file dialog's answer for the open button; the later true answers the upload's
    // confirmation question.
    f.prompts.files = {firmware};
    run("btnOpenFw40");
    f.prompts.answers = {true};
    run("btnWriteFw40");

    // TX_BINARY_DIR is a compile-time definition naming the build folder.
    const QString binary = QStringLiteral(TX_BINARY_DIR);
    QDir dir(binary);
    dir.mkpath("screenshots");
    dir.cd("screenshots");
    int written = 0;
    auto save = [&](const QString& name) {
        // Events are processed first so the page or tab just selected is laid out and painted
        // before the grab.
        QCoreApplication::processEvents();
        const QString file = dir.filePath(name + ".png");
        if (form.grab().save(file)) ++written;
    };
    for (int i = 0; i < form.pcSelect()->count(); ++i) {
        form.pcSelect()->setCurrentIndex(i);
        auto* page = qobject_cast<ModulePage*>(form.pcSelect()->widget(i));
        // A page that is not a ModulePage is saved as the about page under its selector index.
        if (!page) {
            // With the original timing chosen, so its status-bar notice shows too.
            form.findChild<QCheckBox*>(QStringLiteral("chbCompatTiming"))->click();
            save(QStringLiteral("%1_about").arg(i));
            continue;
        }
        for (int s = 0; s < page->settingsTabs()->count(); ++s) {
            page->settingsTabs()->setCurrentIndex(s);
            // Names carry selector index, page suffix and tab index: index 3, suffix 40, tab 1
            // gives 3_page40_1.png.
            save(QStringLiteral("%1_page%2_%3").arg(i).arg(page->suffix()).arg(s));
        }
        // Each page returns to its first tab so the window is left as it was.
        page->settingsTabs()->setCurrentIndex(0);
    }
    StripeWarningDialog warning(QString::fromUtf8(kCableNotFoundTitle),
                                QString::fromUtf8(kCableNotFoundWarning).replace('\r', '\n'));
    warning.show();
    QCoreApplication::processEvents();
    if (warning.grab().save(dir.filePath("cable_not_found.png"))) ++written;
    // Passes if any image was saved; the message names the folder to look in.
    EXPECT_GT(written, 0) << dir.absolutePath().toStdString();
}

} // namespace
} // namespace tx::test

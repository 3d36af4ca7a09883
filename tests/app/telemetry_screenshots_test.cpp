/*
 * Builds a full main form on a virtual clock with a simulated hardware 1.0 module and opens page
 * 10. It then drives that page's widgets by object name. After each button it waits until the
 * form's runner is idle and no ADC reading is running. It grabs the whole form twice, counting
 * each saved file, so that a failed save shows in the final check.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/telemetry_page.h"
#include "app_test.h"
#include "core/link/clock.h"
#include "sim/sim_driver.h"

namespace tx::test {

// Writes screenshots/telemetry_<what>.png: the telemetry page's configuration with the start
// altitude in use, and its "Servis" sub-page after a memory read, a live reading and a current
// calibration put into the grid, so a person can judge them.
TEST(Screenshots, TelemetryPageInUse) {
    VirtualClock clock;
    SimConfig config;
    config.module.hardware = "1.0";
    SimDriver sim(clock, config);
    FormFixture f({"dovoro"}, {}, &sim);
    f.start();
    TMainForm& form = *f.form;
    auto* page = static_cast<TelemetryPage*>(form.page(10));
    form.selectPage(10);
    QDir dir(QStringLiteral(TX_BINARY_DIR));
    dir.mkpath("screenshots");
    dir.cd("screenshots");
    int written = 0;
    // Switching the tab and then processing events lets the new tab lay out and paint before the
    // grab. Only a successful save raises the count.
    auto shoot = [&](int tab, const QString& name) {
        page->settingsTabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        if (form.grab().save(dir.filePath(QStringLiteral("telemetry_%1.png").arg(name)))) ++written;
    };
    // The button is looked up by object name on each call. The wait covers both the command queued
    // on the runner and any live ADC reading it starts.
    auto click = [&](const char* name) {
        page->findChild<QPushButton*>(QString::fromLatin1(name))->click();
        ASSERT_TRUE(waitFor([&] { return !form.runner().busy() && !page->adcReading(); }));
    };

    page->findChild<QComboBox*>(QStringLiteral("cbDefaultAltitude10"))->setCurrentIndex(1);
    shoot(0, QStringLiteral("config_in_use"));

    click("btnServiceRead10");
    auto* read = page->findChild<QPushButton*>(QStringLiteral("btnReadAdc10"));
    // The same button starts and ends the live reading. The first click runs until a raw value
    // appears; the second click, followed by the wait, leaves the page idle before the calibration
    // steps.
    read->click();
    auto* raw = page->findChild<QLineEdit*>(QStringLiteral("eViewAdcCurr10"));
    ASSERT_TRUE(waitFor([&] { return !raw->text().isEmpty(); }));
    read->click();
    ASSERT_TRUE(waitFor([&] { return !form.runner().busy() && !page->adcReading(); }));
    // The calibration steps run one after another, and each click is waited out before the next.
    // The first step picks the second entry of cbSelectValue10, and 1012 is typed into eADCmax_10
    // between the two buttons.
    page->findChild<QComboBox*>(QStringLiteral("cbSelectValue10"))->setCurrentIndex(1);
    click("BitBtn7");
    auto* adcMax = page->findChild<QLineEdit*>(QStringLiteral("eADCmax_10"));
    QTest::keyClicks(adcMax, QStringLiteral("1012"));
    click("BitBtn4");
    shoot(1, QStringLiteral("service_calibration"));
    // The path is printed on failure so that a missing screenshot can be looked for.
    EXPECT_EQ(written, 2) << dir.absolutePath().toStdString();
}

} // namespace tx::test

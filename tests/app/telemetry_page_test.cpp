/*
 * Drives the telemetry page, suffix 10, against a simulated "1.0" module: writing and reading its
 * configuration, the start values from the settings file, the altitude enabling rules, the check
 * for at least one measurement, and the live ADC loop with calibration. The fixture wraps the
 * common window fixture with lookups for this page's combos and altitude field and the path of its
 * settings file. The ADC tests open the window with an extra argument that enables the live
 * reading, then wait on the event loop with waitFor while the page reads in the background.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "app/service_grid.h"
#include "app/telemetry_page.h"
#include "app_test.h"
#include "core/settings/ini_file.h"
#include "sim_form_fixture.h"

namespace tx::test {
namespace {

struct TelemetryFixture : SimFormFixture {
    TelemetryFixture() : SimFormFixture("1.0") {}
    QComboBox* combo(const char* name) { return get<QComboBox>(QString::fromLatin1(name)); }
    QSpinBox* altitude() { return get<QSpinBox>(QStringLiteral("udDefaultAltitude10")); }
    // The settings file sits in the fixture's temporary folder, so each test starts without one
    // unless it writes it.
    std::filesystem::path settings() const {
        return std::filesystem::path(dir.path().toStdString()) / "ostrel_v10.ini";
    }
};

// Writes a configuration, checks the bytes in the module and the settings file, changes the
// controls, reads them back, and finally opens a new window that must start from the written
// values.
TEST(TelemetryPage, WriteThenReadRestoresTheControlsAndStoresTheSettings) {
    TelemetryFixture fx;
    fx.open();
    fx.form->selectPage(10);
    fx.combo("cbSelectProtocol10")->setCurrentIndex(1);
    fx.combo("cbExtTemp10")->setCurrentIndex(0);
    fx.combo("cbAverage10")->setCurrentIndex(2);
    fx.combo("cbDefaultAltitude10")->setCurrentIndex(1);
    fx.altitude()->setValue(1250);
    fx.run(QStringLiteral("btnWRTCFG10"));
    EXPECT_EQ(fx.texts("information"), QStringList{QString::fromUtf8("Konfigurace byla úspěšně zapsána !")});
    // The module holds the record: protocol at address 1, 1250 m as E2 04 at 11 and 12.
    EXPECT_EQ(fx.memory(1), 1);
    EXPECT_EQ(fx.memory(3), 0);
    EXPECT_EQ(fx.memory(9), 2);
    EXPECT_EQ(fx.memory(11), 0xE2);
    EXPECT_EQ(fx.memory(12), 0x04);
    const IniFile ini = IniFile::load(fx.settings());
    // The defaults passed to readInt differ from the written values, so a missing key would fail
    // the check.
    EXPECT_EQ(ini.readInt("Configuration", "Ext.Temp.", 9), 0);
    EXPECT_EQ(ini.readInt("Configuration", "DefAltitude", 0), 1250);

    // Every changed control differs from what was written, so the read must restore each one.
    fx.combo("cbSelectProtocol10")->setCurrentIndex(0);
    fx.combo("cbExtTemp10")->setCurrentIndex(1);
    fx.combo("cbAverage10")->setCurrentIndex(6);
    fx.altitude()->setValue(10);
    fx.run(QStringLiteral("btnREADCFG10"));
    EXPECT_EQ(fx.combo("cbSelectProtocol10")->currentIndex(), 1);
    EXPECT_EQ(fx.combo("cbExtTemp10")->currentIndex(), 0);
    EXPECT_EQ(fx.combo("cbAverage10")->currentIndex(), 2);
    EXPECT_EQ(fx.altitude()->value(), 1250);
    EXPECT_EQ(fx.get<QLineEdit>(QStringLiteral("eDefaultAltitude10"))->text(),
              QString::fromUtf8("Výchozí výška 1250 m"));
    EXPECT_TRUE(fx.texts("error").isEmpty());

    // A new window starts from what was written.
    fx.form.reset();
    fx.detections = 0;
    fx.open();
    EXPECT_EQ(fx.combo("cbSelectProtocol10")->currentIndex(), 1);
    EXPECT_EQ(fx.altitude()->value(), 1250);
}

TEST(TelemetryPage, StartValuesAndAltitudeRules) {
    TelemetryFixture fx;
    // "abc" is not a number, so the average combo falls back to its 32x entry; the global altitude
    // 0 with the default altitude on disables the choice but keeps the altitude field enabled.
    std::ofstream(fx.settings()) << "[Configuration]\nAverage=abc\nGlobalAltitude=0\nUseDefAltitude=1\n";
    fx.open();
    EXPECT_EQ(fx.combo("cbAverage10")->currentText(), QString::fromUtf8("Průměrování - 32x"));
    // Filled from the file: the choice is disabled, the altitude still follows it.
    auto* useDefault = fx.combo("cbDefaultAltitude10");
    EXPECT_FALSE(useDefault->isEnabled());
    EXPECT_TRUE(fx.altitude()->isEnabled());

    auto* global = fx.combo("cbGlobAltitude10");
    global->setCurrentIndex(1);
    EXPECT_TRUE(useDefault->isEnabled());
    EXPECT_TRUE(fx.altitude()->isEnabled());
    useDefault->setCurrentIndex(0);
    EXPECT_FALSE(fx.altitude()->isEnabled());
    useDefault->setCurrentIndex(1);
    // From here the choice is the user's, so switching the global altitude off disables both
    // controls.
    global->setCurrentIndex(0); // now the user's choice: both off
    EXPECT_FALSE(useDefault->isEnabled());
    EXPECT_FALSE(fx.altitude()->isEnabled());
}

TEST(TelemetryPage, WriteWithoutAMeasurementWarnsAndSendsNothing) {
    TelemetryFixture fx;
    fx.open();
    // With all seven measurement combos at index 0 the write is refused with a warning.
    for (const char* name : {"cbIntTemp10", "cbExtTemp10", "cbVoltage10", "cbCurrent10", "cbGlobAltitude10",
                             "cbActAltitude10", "cbVario10"})
        fx.combo(name)->setCurrentIndex(0);
    const auto before = fx.sim->module().memory();
    fx.get<QPushButton>(QStringLiteral("btnWRTCFG10"))->click();
    EXPECT_EQ(fx.texts("warning"), QStringList{QString::fromUtf8(
                                       "Neplatné nastavení, musí být povoleno alespoň jedno měření !!!")});
    // The runner stays idle and no information message appears, so no job was started for the
    // write.
    EXPECT_FALSE(fx.form->runner().busy());
    EXPECT_TRUE(fx.texts("information").isEmpty());
    EXPECT_EQ(fx.sim->module().memory(), before);
    EXPECT_FALSE(std::filesystem::exists(fx.settings()));
}

// Starts and stops the live ADC loop and checks the locking of the page, then calibrates the
// voltage from the live count and the current from typed counts, and checks the calibration words
// in the grid.
TEST(TelemetryPage, LiveReadingAndCalibration) {
    TelemetryFixture fx;
    fx.open({QStringLiteral("DOVORO")});
    auto* page = static_cast<TelemetryPage*>(fx.form->page(10));
    auto* read = fx.get<QPushButton>(QStringLiteral("btnReadAdc10"));
    auto* rawVolt = fx.get<QLineEdit>(QStringLiteral("eViewAdcVolt10"));
    ASSERT_TRUE(read->isEnabled());
    read->click();
    EXPECT_EQ(read->text(), QString::fromUtf8("Ukončit vyčítání ADC"));
    ASSERT_TRUE(waitFor([&] { return !rawVolt->text().isEmpty(); }));
    // The pages are locked meanwhile; the button stays to stop the loop.
    ASSERT_TRUE(waitFor([&] { return !fx.get<QPushButton>(QStringLiteral("btnREADCFG10"))->isEnabled(); }));
    EXPECT_TRUE(read->isEnabled());
    read->click();
    EXPECT_EQ(read->text(), QString::fromUtf8("Spustit vyčítání ADC"));
    // The button is disabled after the stop until the loop has ended, so a second loop cannot
    // start meanwhile.
    EXPECT_FALSE(read->isEnabled()); // no second loop before the first has ended
    ASSERT_TRUE(waitFor([&] { return !fx.form->runner().busy() && !page->adcReading(); }));
    EXPECT_TRUE(read->isEnabled());
    EXPECT_TRUE(fx.prompts.boxes.empty()); // stopped without a fault: no message
    EXPECT_TRUE(fx.get<QLineEdit>(QStringLiteral("eViewVolt10"))->text().endsWith(QStringLiteral(" V")));
    EXPECT_TRUE(fx.get<QPushButton>(QStringLiteral("btnREADCFG10"))->isEnabled());

    // Voltage: the maximum is the live count, the minimum count 0.
    fx.get<QPushButton>(QStringLiteral("BitBtn7"))->click();
    fx.get<QPushButton>(QStringLiteral("BitBtn8"))->click();
    EXPECT_EQ(fx.get<QLineEdit>(QStringLiteral("eADCmin_10"))->text(), QStringLiteral("0"));
    EXPECT_EQ(fx.get<QLineEdit>(QStringLiteral("eADCmax_10"))->text(), rawVolt->text());

    // Current, typed in: K and Q follow, the calibration goes into the grid and comes back.
    fx.combo("cbSelectValue10")->setCurrentIndex(1);
    EXPECT_EQ(fx.get<QLineEdit>(QStringLiteral("eMinValue_10"))->text(), QStringLiteral("-500"));
    auto* adcMin = fx.get<QLineEdit>(QStringLiteral("eADCmin_10"));
    auto* adcMax = fx.get<QLineEdit>(QStringLiteral("eADCmax_10"));
    adcMin->clear();
    QTest::keyClicks(adcMin, QStringLiteral("12"));
    adcMax->clear();
    QTest::keyClicks(adcMax, QStringLiteral("1012"));
    // A value range of 1000 over counts 12 to 1012 gives K = 1000 / 1000 = 1.000 and Q = -500 - 1
    // × 12 = -512.000.
    EXPECT_EQ(fx.get<QLabel>(QStringLiteral("lblKValue10"))->text(), QStringLiteral("1.000"));
    EXPECT_EQ(fx.get<QLabel>(QStringLiteral("lblQValue10"))->text(), QStringLiteral("-512.000"));
    fx.get<QPushButton>(QStringLiteral("BitBtn4"))->click();
    auto* grid = fx.get<ServiceGrid>(QStringLiteral("StringGrid10"));
    EXPECT_EQ(grid->byteText(0x28), QStringLiteral("F4"));
    EXPECT_EQ(grid->byteText(0x29), QStringLiteral("01"));
    EXPECT_EQ(grid->byteText(0x2A), QStringLiteral("F4"));
    EXPECT_EQ(grid->byteText(0x26), QStringLiteral("F4"));
    // 1012 is 0x03F4, stored low byte first as F4 03 at 0x26 and 0x27.
    EXPECT_EQ(grid->byteText(0x27), QStringLiteral("03"));
    auto* minValue = fx.get<QLineEdit>(QStringLiteral("eMinValue_10"));
    minValue->clear();
    QTest::keyClicks(minValue, QStringLiteral("7"));
    // Reloading from the grid brings back -500 and 12, overwriting the typed 7.
    fx.get<QPushButton>(QStringLiteral("BitBtn9"))->click();
    EXPECT_EQ(minValue->text(), QStringLiteral("-500"));
    EXPECT_EQ(adcMin->text(), QStringLiteral("12"));

    // A value no word holds is refused with a message and leaves the grid.
    QTest::keyClicks(fx.get<QLineEdit>(QStringLiteral("eMaxValue_10")), QStringLiteral("0000"));
    fx.get<QPushButton>(QStringLiteral("BitBtn4"))->click();
    EXPECT_EQ(fx.texts("warning").size(), 1);
    // The refused value leaves the grid byte at 0x2A unchanged.
    EXPECT_EQ(grid->byteText(0x2A), QStringLiteral("F4"));
}

// Closing the window during the live reading must end the loop and leave the runner idle.
TEST(TelemetryPage, ClosingTheWindowStopsTheLiveReading) {
    TelemetryFixture fx;
    fx.open({QStringLiteral("DOVORO")});
    auto* page = static_cast<TelemetryPage*>(fx.form->page(10));
    fx.get<QPushButton>(QStringLiteral("btnReadAdc10"))->click();
    ASSERT_TRUE(
        waitFor([&] { return !fx.get<QLineEdit>(QStringLiteral("eViewAdcVolt10"))->text().isEmpty(); }));
    fx.form->close();
    ASSERT_TRUE(waitFor([&] { return !fx.form->isVisible(); }));
    EXPECT_FALSE(page->adcReading());
    EXPECT_FALSE(fx.form->runner().busy());
}

} // namespace
} // namespace tx::test

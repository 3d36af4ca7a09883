#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QSlider>
#include <QTabWidget>

#include "app/switch/program_editor.h"
#include "app/switch/switch_page.h"
#include "app_test.h"
#include "core/link/clock.h"
#include "sim/sim_driver.h"

namespace tx::test {
namespace {

// Writes screenshots/switch<page>_<what>.png: the switch pages in use (an effect in the grid, a
// brightness mode shading outputs 1 and 2, the options of the automatic lights enabled), so a
// person can judge them beside the start state the page screenshots show.
TEST(Screenshots, SwitchPagesInUse) {
    VirtualClock clock;
    SimConfig config;
    config.module.hardware = "4.1";
    SimDriver sim(clock, config);
    FormFixture f({}, {}, &sim);
    f.start();
    TMainForm& form = *f.form;
    QDir dir(QStringLiteral(TX_BINARY_DIR));
    dir.mkpath("screenshots");
    dir.cd("screenshots");
    int written = 0;
    auto pick = [&](const QString& name, const QString& text) {
        auto* box = form.findChild<QComboBox*>(name);
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    };
    auto shoot = [&](int page, int tab, const QString& name) {
        form.selectPage(page);
        form.page(page)->settingsTabs()->setCurrentIndex(tab);
        auto* editor = static_cast<SwitchPage*>(form.page(page))->programEditor();
        editor->previewTimer()->stop(); // the picture shows one chosen step
        for (int i = 0; i < 6; ++i) editor->TimerTimer();
        QCoreApplication::processEvents();
        if (form.grab().save(dir.filePath(QStringLiteral("switch%1_%2.png").arg(page).arg(name)))) ++written;
    };

    pick(QStringLiteral("cbVolbaRezimu40"), QString::fromUtf8("Knight Rider - K.I.T.T. efekt"));
    form.findChild<QComboBox*>(QStringLiteral("cbPWM"))->setCurrentIndex(4);
    form.findChild<QSlider*>(QStringLiteral("tbSim"))->setValue(40);
    shoot(40, 1, QStringLiteral("program_in_use"));
    form.findChild<QComboBox*>(QStringLiteral("cbProg40"))->setCurrentIndex(1);
    form.findChild<QComboBox*>(QStringLiteral("cbVoltageGuard40"))->setCurrentIndex(1);
    form.findChild<QComboBox*>(QStringLiteral("cbCalKnipl40"))->setCurrentIndex(1);
    shoot(40, 0, QStringLiteral("config_in_use"));
    pick(QStringLiteral("cbVolbaRezimu30"), QString::fromUtf8("Heli"));
    form.findChild<QComboBox*>(QStringLiteral("cbZapVyp30"))->setCurrentIndex(5);
    shoot(30, 1, QStringLiteral("program_in_use"));
    EXPECT_EQ(written, 3) << dir.absolutePath().toStdString();
}

} // namespace
} // namespace tx::test

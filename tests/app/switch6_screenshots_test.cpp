#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>

#include "app/switch6/switch6_basic_editor.h"
#include "app/switch6/switch6_config_editor.h"
#include "app/switch6/switch6_expert_editor.h"
#include "app/switch6_page.h"
#include "app_test.h"
#include "core/link/clock.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"
#include "sim/sim_driver.h"

namespace tx::test {
namespace {

// Writes screenshots/switch60_<sub-page>.png: the configuration with the voltage guard, sBus and
// the global switch on, the BASIC table with PWM and flashing outputs, the EXPERT table with a few
// rows in use, so a person can judge the three editors.
TEST(Screenshots, Switch6SubPages) {
    VirtualClock clock;
    SimConfig config;
    config.module.hardware = "6.0";
    SimDriver sim(clock, config);
    FormFixture f({}, {}, &sim);
    f.start();
    TMainForm& form = *f.form;
    auto* page = static_cast<Switch6Page*>(form.page(60));
    QDir dir(QStringLiteral(TX_BINARY_DIR));
    dir.mkpath("screenshots");
    dir.cd("screenshots");
    int written = 0;
    auto shoot = [&](int tab, const QString& name) {
        form.selectPage(60);
        page->settingsTabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        if (form.grab().save(dir.filePath(QStringLiteral("switch60_%1.png").arg(name)))) ++written;
    };

    BlockValues& c = page->configEditor()->values();
    c.set(sw6::VoltageGuard, 1);
    c.set(sw6::Protocol, 1);
    c.set(sw6::GlobalOn, 1);
    page->configEditor()->refresh();
    shoot(0, QStringLiteral("config"));

    BlockValues& b = page->basicEditor()->values();
    b.set(basicField(2, BasicColumn::PwmOrFlash), 1);
    b.set(basicField(5, BasicColumn::PwmOrFlash), 4);
    page->basicEditor()->refresh();
    shoot(1, QStringLiteral("basic"));

    c.set(sw6::TypeOfConfig, 1);
    page->configEditor()->refresh();
    BlockValues& e = page->expertEditor()->values();
    for (int row : {2, 3, 4, 7}) e.set(expertField(row, ExpertColumn::Enabled), 1);
    page->expertEditor()->refresh();
    shoot(2, QStringLiteral("expert"));
    EXPECT_EQ(written, 3) << dir.absolutePath().toStdString();
}

} // namespace
} // namespace tx::test

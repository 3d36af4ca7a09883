#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include "app/views/view30_form.h"
#include "app/views/view40_form.h"
#include "app_test.h"

namespace tx::test {
namespace {

// Writes screenshots/view30.png and view40.png into the build folder, each at a step that lights
// about half of the lamps, so a person can judge the drawings with lamps both lit and dark.
TEST(Screenshots, LightingViews) {
    ensureApplication();
    QWidget owner;
    TView40Form v40(&owner);
    TView30Form v30(&owner);
    v40.setOutputs({true, false, true, true, false, true, true, false}, LedColours{{80, 80, 255}, kLedBlue});
    v30.setOutputs({true, false, true, true});
    const QString binary = qEnvironmentVariable("TX_BINARY_DIR", QDir::currentPath());
    QDir dir(binary);
    dir.mkpath("screenshots");
    dir.cd("screenshots");
    int written = 0;
    for (auto [view, name] : {std::pair<QWidget*, const char*>{&v40, "view40"}, {&v30, "view30"}}) {
        view->show();
        QCoreApplication::processEvents();
        if (view->grab().save(dir.filePath(QString::fromLatin1(name) + ".png"))) ++written;
    }
    EXPECT_EQ(written, 2) << dir.absolutePath().toStdString();
}

} // namespace
} // namespace tx::test

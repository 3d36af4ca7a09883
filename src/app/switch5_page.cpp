/*
 * Builds the generation-5 switch page with module number 50: a configuration tab, a program
 * presets tab with its read and write buttons, and a service tab with its flag off.
 */
#include "app/switch5_page.h"

namespace tx {

Switch5Page::Switch5Page(QWidget* parent)
    : ModulePage(50, QStringLiteral("Orvak v5.0"), QStringLiteral("Spínací modul 5. generace"), parent) {
    addConfigurationPage();
    addPresetsPage(QStringLiteral("Program č.0"), QStringLiteral("Editor programu"),
                   QStringLiteral("program"), n("btnREADDATA"), n("btnWRTDATA"));
    addServicePage(false);
}

} // namespace tx

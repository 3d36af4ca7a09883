/*
 * Builds the generation-3 switch page with module number 30: a configuration tab, a program
 * presets tab with its read and write buttons, and a service tab with its flag off.
 */
#include "app/switch3_page.h"

namespace tx {

Switch3Page::Switch3Page(QWidget* parent)
    : ModulePage(30, QStringLiteral("Orvak v3.x"), QStringLiteral("Spínací modul 3. generace"), parent) {
    addConfigurationPage();
    addPresetsPage(QStringLiteral("Program č.0"), QStringLiteral("Editor programu"),
                   QStringLiteral("program"), n("btnREADDATA"), n("btnWRTDATA"));
    addServicePage(false);
}

} // namespace tx

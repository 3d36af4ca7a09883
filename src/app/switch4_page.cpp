/*
 * Builds the generation-4 switch page with module number 40: configuration, program presets with
 * read and write buttons, a service tab with its flag on, and a firmware tab with an internet
 * download button.
 */
#include "app/switch4_page.h"

namespace tx {

Switch4Page::Switch4Page(QWidget* parent)
    : ModulePage(40, QStringLiteral("Orvak v4.x"), QStringLiteral("Spínací modul 4. generace"), parent) {
    addConfigurationPage();
    addPresetsPage(QStringLiteral("Program č.0"), QStringLiteral("Editor programu"),
                   QStringLiteral("program"), n("btnREADDATA"), n("btnWRTDATA"));
    addServicePage(true);
    addFirmwarePage(n("btnDownloadFromInternet"), true);
}

} // namespace tx

#include "app/switch6_page.h"

namespace tx {

Switch6Page::Switch6Page(QWidget* parent)
    : ModulePage(60, QStringLiteral("Orvak v6.0"), QStringLiteral("Spínací modul 6. generace"), parent) {
    addConfigurationPage();
    addPresetsPage(QStringLiteral("Konfigurace vstupu - BASIC"), QStringLiteral("Tabulka BASIC"),
                   QStringLiteral("tabulku BASIC"), n("btnREADDATA"), n("btnWRTDATA"));
    addPresetsPage(QStringLiteral("Konfigurace vstupu - EXPERT"), QStringLiteral("Tabulka EXPERT"),
                   QStringLiteral("tabulku EXPERT"), QStringLiteral("btnREADEXP_60"),
                   QStringLiteral("btnWRTEXP_60"));
    addServicePage(true);
    addFirmwarePage(QStringLiteral("BitBtn28"), true);
}

} // namespace tx

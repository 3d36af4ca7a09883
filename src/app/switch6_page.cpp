#include "app/switch6_page.h"

namespace tx {

Switch6Page::Switch6Page(QWidget* parent)
    : ModulePage(60, QStringLiteral("Orvak v6.0"), QStringLiteral("Spínací modul 6. generace"), parent) {
    QWidget* config = addSubPage(QStringLiteral("Konfigurace"));
    addEditorPending(config, QStringLiteral("Editor konfigurace"));
    addOperationButton(config, n("btnREADCFG"), QStringLiteral("Vyčíst konfiguraci"),
                       QStringLiteral("Přečte konfiguraci z modulu"));
    addOperationButton(config, n("btnWRTCFG"), QStringLiteral("Zapsat konfiguraci"),
                       QStringLiteral("Zapíše konfiguraci do modulu"));
    QWidget* basic = addSubPage(QStringLiteral("Konfigurace vstupu - BASIC"));
    addEditorPending(basic, QStringLiteral("Tabulka BASIC"));
    addOperationButton(basic, n("btnREADDATA"), QStringLiteral("Vyčíst předvolby"),
                       QStringLiteral("Přečte tabulku BASIC z modulu"));
    addOperationButton(basic, n("btnWRTDATA"), QStringLiteral("Zapsat předvolby"),
                       QStringLiteral("Zapíše tabulku BASIC do modulu"));
    QWidget* expert = addSubPage(QStringLiteral("Konfigurace vstupu - EXPERT"));
    addEditorPending(expert, QStringLiteral("Tabulka EXPERT"));
    addOperationButton(expert, QStringLiteral("btnREADEXP_60"), QStringLiteral("Vyčíst předvolby"),
                       QStringLiteral("Přečte tabulku EXPERT z modulu"));
    addOperationButton(expert, QStringLiteral("btnWRTEXP_60"), QStringLiteral("Zapsat předvolby"),
                       QStringLiteral("Zapíše tabulku EXPERT do modulu"));
    addServicePage(true);
    addFirmwarePage(QStringLiteral("BitBtn28"), true);
}

} // namespace tx

#include "app/switch4_page.h"

namespace tx {

Switch4Page::Switch4Page(QWidget* parent)
    : ModulePage(40, QStringLiteral("Orvak v4.x"), QStringLiteral("Spínací modul 4. generace"), parent) {
    QWidget* config = addSubPage(QStringLiteral("Konfigurace"));
    addEditorPending(config, QStringLiteral("Editor konfigurace"));
    addOperationButton(config, n("btnREADCFG"), QStringLiteral("Vyčíst konfiguraci"),
                       QStringLiteral("Přečte konfiguraci z modulu"));
    addOperationButton(config, n("btnWRTCFG"), QStringLiteral("Zapsat konfiguraci"),
                       QStringLiteral("Zapíše konfiguraci do modulu"));
    QWidget* program = addSubPage(QStringLiteral("Program č.0"));
    addEditorPending(program, QStringLiteral("Editor programu"));
    addOperationButton(program, n("btnREADDATA"), QStringLiteral("Vyčíst předvolby"),
                       QStringLiteral("Přečte program z modulu"));
    addOperationButton(program, n("btnWRTDATA"), QStringLiteral("Zapsat předvolby"),
                       QStringLiteral("Zapíše program do modulu"));
    addServicePage(true);
    addFirmwarePage(n("btnDownloadFromInternet"), true);
}

} // namespace tx

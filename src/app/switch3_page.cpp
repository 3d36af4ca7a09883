#include "app/switch3_page.h"

namespace tx {

Switch3Page::Switch3Page(QWidget* parent)
    : ModulePage(30, QStringLiteral("Orvak v3.x"), QStringLiteral("Spínací modul 3. generace"), parent) {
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
    addServicePage(false);
}

} // namespace tx

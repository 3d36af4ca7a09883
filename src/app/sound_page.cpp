#include "app/sound_page.h"

namespace tx {

SoundPage::SoundPage(QWidget* parent)
    : ModulePage(20, QStringLiteral("Halvo v2.x"), QStringLiteral("Zvukový modul"), parent) {
    QWidget* config = addSubPage(QStringLiteral("Konfigurace"));
    addEditorPending(config, QStringLiteral("Editor konfigurace"));
    addOperationButton(config, n("btnREADCFG"), QStringLiteral("Vyčíst konfiguraci"),
                       QStringLiteral("Přečte konfiguraci z modulu"));
    addOperationButton(config, n("btnWRTCFG"), QStringLiteral("Zapsat konfiguraci"),
                       QStringLiteral("Zapíše konfiguraci do modulu"));
    QWidget* sounds = addSubPage(QStringLiteral("Definice zvuku"));
    addEditorPending(sounds, QStringLiteral("Definice zvuku a práce s SD kartou"));
    addServicePage(true);
    addFirmwarePage(n("btnDownloadFromInternet"), true);
}

} // namespace tx

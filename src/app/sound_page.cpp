#include "app/sound_page.h"

namespace tx {

SoundPage::SoundPage(QWidget* parent)
    : ModulePage(20, QStringLiteral("Halvo v2.x"), QStringLiteral("Zvukový modul"), parent) {
    addConfigurationPage();
    QWidget* sounds = addSubPage(QStringLiteral("Definice zvuku"));
    addEditorPending(sounds, QStringLiteral("Definice zvuku a práce s SD kartou"));
    addServicePage(true);
    addFirmwarePage(n("btnDownloadFromInternet"), true);
}

} // namespace tx

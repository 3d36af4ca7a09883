#include "app/telemetry_page.h"

namespace tx {

TelemetryPage::TelemetryPage(QWidget* parent)
    : ModulePage(10, QStringLiteral("Ostrel v1.0"), QStringLiteral("Telemetrický modul"), parent) {
    QWidget* config = addSubPage(QStringLiteral("Konfigurace"));
    addEditorPending(config, QStringLiteral("Editor konfigurace"));
    addOperationButton(config, n("btnREADCFG"), QStringLiteral("Vyčíst konfiguraci"),
                       QStringLiteral("Přečte konfiguraci z modulu"));
    addOperationButton(config, n("btnWRTCFG"), QStringLiteral("Zapsat konfiguraci"),
                       QStringLiteral("Zapíše konfiguraci do modulu"));
    addServicePage(true);
    // The telemetry upload button doubles as its stop button and stays outside the lock.
    addFirmwarePage(QStringLiteral("BitBtn11"), false);
}

} // namespace tx

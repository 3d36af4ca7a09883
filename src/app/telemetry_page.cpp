#include "app/telemetry_page.h"

namespace tx {

TelemetryPage::TelemetryPage(QWidget* parent)
    : ModulePage(10, QStringLiteral("Ostrel v1.0"), QStringLiteral("Telemetrický modul"), parent) {
    addConfigurationPage();
    addServicePage(true);
    // The telemetry upload button doubles as its stop button and stays outside the lock.
    addFirmwarePage(QStringLiteral("BitBtn11"), false);
}

} // namespace tx

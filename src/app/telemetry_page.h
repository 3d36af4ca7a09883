#pragma once

#include "app/module_page.h"

namespace tx {

// The telemetry module page (suffix 10): configuration, service, firmware.
class TelemetryPage : public ModulePage {
    Q_OBJECT
public:
    explicit TelemetryPage(QWidget* parent = nullptr);
};

} // namespace tx

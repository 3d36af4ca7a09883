#pragma once

#include "app/switch/config_editor.h"
#include "core/modules/telemetry/telemetry_rules.h"

namespace tx {

class FormattedValueField;

// The "Konfigurace" editor of the telemetry page: the group "Konfigurace telemetrického modulu: "
// with the protocol, the seven measurements, the averaging, the start-altitude choice and the
// start altitude (`udDefaultAltitude10` shown in `eDefaultAltitude10`), bound to values().
// refresh() applies the telemetry rules; no user handler runs meanwhile. UI thread only.
class TelemetryConfigEditor : public ConfigEditor {
    Q_OBJECT
public:
    explicit TelemetryConfigEditor(QWidget* parent = nullptr);
    void refresh() override;

    // The program filled the values (settings, a read, the Default button): the two altitude
    // handlers run, global altitude first, then the start altitude's.
    void valuesReplaced();

    // The user's handlers of the altitude controls.
    void cbGlobAltitude10Change();
    void cbDefaultAltitude10Change();
    void eDefaultAltitude10Change(int metres);

protected:
    void comboChanged(int field) override;

private:
    FormattedValueField* altitude_;
    AltitudeTrigger last_ = AltitudeTrigger::UseDefault;
};

} // namespace tx

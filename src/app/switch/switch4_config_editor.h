#pragma once

#include "app/switch/config_editor.h"

namespace tx {

class FormattedValueField;

// The configuration editor of generation 4: general options, the voltage guard, the turn signals
// and the two receiver inputs side by side. UI thread only.
class Switch4ConfigEditor : public ConfigEditor {
    Q_OBJECT
public:
    explicit Switch4ConfigEditor(QWidget* parent = nullptr);
    void refresh() override;
    // The voltage up-down's maximum for the module's hardware (55 on "4.0", 75 on "4.1").
    void setVoltageMaximum(int maximum);

private:
    FormattedValueField* voltage_ = nullptr;
    FormattedValueField* alarmDelay_ = nullptr;
};

} // namespace tx

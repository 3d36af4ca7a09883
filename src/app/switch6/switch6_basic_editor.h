#pragma once

#include <array>

#include "app/switch6/switch6_editor.h"

class QComboBox;
class QPushButton;

namespace tx {

class LedIndicator;

// The "Konfigurace vstupu - BASIC" editor: eight output rows built from the BASIC table, the preset
// modes (`cbVolbaRezimu60`), the response display of eight LED indicators and the file buttons.
// refresh() applies the PWM rule of outputs 1 and 2 and the flash rule. UI thread only.
class Switch6BasicEditor : public Switch6Editor {
    Q_OBJECT
public:
    explicit Switch6BasicEditor(QWidget* parent = nullptr);
    void refresh() override;

    // cbVolbaRezimu60 change: the chosen preset mode sets all eight rows.
    void cbVolbaRezimu60Change(int mode);

private:
    QComboBox* presets_;
};

} // namespace tx

#pragma once

#include "app/switch/config_editor.h"

namespace tx {

// The configuration editor of generation 3: general options, the options of the corner and
// turn-signal programs, and the single receiver input. UI thread only.
class Switch3ConfigEditor : public ConfigEditor {
    Q_OBJECT
public:
    explicit Switch3ConfigEditor(QWidget* parent = nullptr);
    void refresh() override;
};

} // namespace tx

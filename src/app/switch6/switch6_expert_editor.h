#pragma once

#include "app/switch6/switch6_editor.h"

class QPushButton;

namespace tx {

// The "Konfigurace vstupu - EXPERT" editor: 24 rule rows built in a loop from the EXPERT table, the
// static picture of eight LED indicators and the file buttons. refresh() applies the enable,
// output and interval rules: each row's PWM / state combo holds the list its output selects.
// UI thread only.
class Switch6ExpertEditor : public Switch6Editor {
    Q_OBJECT
public:
    explicit Switch6ExpertEditor(QWidget* parent = nullptr);
    void refresh() override;

protected:
    void userChanged(int field, int value) override;
};

} // namespace tx

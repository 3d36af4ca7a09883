#pragma once

#include "app/switch/switch_page.h"

namespace tx {

class Switch3ConfigEditor;

// The generation-3 switch page (suffix 30): configuration, program, service.
class Switch3Page : public SwitchPage {
    Q_OBJECT
public:
    explicit Switch3Page(QWidget* parent = nullptr);

private:
    Switch3ConfigEditor* editor_;
};

} // namespace tx

#pragma once

#include "app/module_page.h"

namespace tx {

// The generation-4 switch page (suffix 40): configuration, program, service, firmware.
class Switch4Page : public ModulePage {
    Q_OBJECT
public:
    explicit Switch4Page(QWidget* parent = nullptr);
};

} // namespace tx

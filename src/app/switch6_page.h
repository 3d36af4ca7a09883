#pragma once

#include "app/module_page.h"

namespace tx {

// The generation-6 switch page (suffix 60): configuration, BASIC and EXPERT input tables, service, firmware.
class Switch6Page : public ModulePage {
    Q_OBJECT
public:
    explicit Switch6Page(QWidget* parent = nullptr);
};

} // namespace tx

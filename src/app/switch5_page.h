#pragma once

#include "app/module_page.h"

namespace tx {

// The generation-5 switch page (suffix 50): configuration, program, service.
class Switch5Page : public ModulePage {
    Q_OBJECT
public:
    explicit Switch5Page(QWidget* parent = nullptr);
};

} // namespace tx

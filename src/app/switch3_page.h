#pragma once

#include "app/module_page.h"

namespace tx {

// The generation-3 switch page (suffix 30): configuration, program, service.
class Switch3Page : public ModulePage {
    Q_OBJECT
public:
    explicit Switch3Page(QWidget* parent = nullptr);
};

} // namespace tx

#pragma once

#include "app/module_page.h"

namespace tx {

// The sound module page (suffix 20): configuration, sound definition, service, firmware.
class SoundPage : public ModulePage {
    Q_OBJECT
public:
    explicit SoundPage(QWidget* parent = nullptr);
};

} // namespace tx

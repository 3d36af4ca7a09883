#pragma once

#include "app/switch/switch_page.h"

namespace tx {

class Switch5ConfigEditor;

// The generation-5 switch page (suffix 50): configuration, program, service.
class Switch5Page : public SwitchPage {
    Q_OBJECT
public:
    explicit Switch5Page(QWidget* parent = nullptr);
    void applyVersionAdjustments(const VersionAdjustments& adjustments) override;

private:
    Switch5ConfigEditor* editor_;
};

} // namespace tx

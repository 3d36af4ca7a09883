#pragma once

#include "app/switch/switch_page.h"

namespace tx {

class Switch4ConfigEditor;

// The generation-4 switch page (suffix 40): configuration, program, service, firmware.
class Switch4Page : public SwitchPage {
    Q_OBJECT
public:
    explicit Switch4Page(QWidget* parent = nullptr);
    void applyVersionAdjustments(const VersionAdjustments& adjustments) override;

protected:
    void configWritten(const BlockValues& sent) override;

private:
    Switch4ConfigEditor* editor_;
};

} // namespace tx

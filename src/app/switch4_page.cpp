#include "app/switch4_page.h"

#include "app/switch/switch4_config_editor.h"
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch_common/switch_generation.h"

namespace tx {

Switch4Page::Switch4Page(QWidget* parent)
    : SwitchPage(*switchGeneration(40), QStringLiteral("Orvak v4.x"),
                 QStringLiteral("Spínací modul 4. generace"), parent),
      editor_(new Switch4ConfigEditor(this)) {
    build(editor_, true, true);
}

void Switch4Page::applyVersionAdjustments(const VersionAdjustments& adjustments) {
    if (adjustments.udRcs40Max) editor_->setVoltageMaximum(*adjustments.udRcs40Max);
}

void Switch4Page::configWritten(const BlockValues& sent) {
    // A "4.0" module takes at most 5.5 V; the field shows what was sent.
    if (sent.get(sw4::Voltage) < editor_->values().get(sw4::Voltage)) {
        editor_->values().set(sw4::Voltage, sent.get(sw4::Voltage));
        editor_->refresh();
    }
}

} // namespace tx

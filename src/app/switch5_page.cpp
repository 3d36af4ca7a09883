#include "app/switch5_page.h"

#include "app/switch/switch5_config_editor.h"
#include "core/modules/switch_common/switch_generation.h"

namespace tx {

Switch5Page::Switch5Page(QWidget* parent)
    : SwitchPage(*switchGeneration(50), QStringLiteral("Orvak v5.0"),
                 QStringLiteral("Spínací modul 5. generace"), parent),
      editor_(new Switch5ConfigEditor(this)) {
    build(editor_, false, false);
}

void Switch5Page::applyVersionAdjustments(const VersionAdjustments& adjustments) {
    if (adjustments.failSafeStateFirmware50)
        editor_->setFailSafeStateFirmware(*adjustments.failSafeStateFirmware50);
}

} // namespace tx

#include "app/switch3_page.h"

#include "app/switch/switch3_config_editor.h"
#include "core/modules/switch_common/switch_generation.h"

namespace tx {

Switch3Page::Switch3Page(QWidget* parent)
    : SwitchPage(*switchGeneration(30), QStringLiteral("Orvak v3.x"),
                 QStringLiteral("Spínací modul 3. generace"), parent),
      editor_(new Switch3ConfigEditor(this)) {
    build(editor_, false, false);
}

} // namespace tx

#pragma once

#include "app/switch6/switch6_editor.h"

class QLabel;

namespace tx {

// The "Konfigurace" editor of the generation-6 page (group "Konfigurace Orvake: " and the global
// switch), bound to the configuration block. refresh() applies the voltage-guard, protocol and
// global-switch rules and tells the page through refreshed() so it can show the input tab the type
// of configuration selects. UI thread only.
class Switch6ConfigEditor : public Switch6Editor {
    Q_OBJECT
public:
    explicit Switch6ConfigEditor(QWidget* parent = nullptr);
    void refresh() override;

signals:
    void refreshed();

private:
    QLabel* sbusWarning_[2];
};

} // namespace tx

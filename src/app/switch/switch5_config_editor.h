#pragma once

#include <optional>

#include "app/switch/config_editor.h"

namespace tx {

// The configuration editor of generation 5: general options with the fail-safe output state, and
// the single receiver input. UI thread only.
class Switch5ConfigEditor : public ConfigEditor {
    Q_OBJECT
public:
    explicit Switch5ConfigEditor(QWidget* parent = nullptr);
    void refresh() override;
    // After a handshake with a generation-5 module: whether its firmware honours the fail-safe
    // output state.
    void setFailSafeStateFirmware(bool allows);

private:
    std::optional<bool> firmwareAllows_;
};

} // namespace tx

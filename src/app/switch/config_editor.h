#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <QWidget>

#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/stick_rules.h"

class QComboBox;

namespace tx {

class StickInput;

// The "Konfigurace" editor of a switch page: the controls of the configuration block, built from
// its field table and bound to values(). refresh() shows the values and what the generation's
// rules derive from them; no user handler runs meanwhile. A combo the user changes stores its
// index and refreshes; the neutral combo also does what a user's choice of neutral does.
// UI thread only.
class ConfigEditor : public QWidget {
    Q_OBJECT
public:
    BlockValues& values() { return values_; }
    const BlockValues& values() const { return values_; }
    virtual void refresh() = 0;

    // The warning of the neutral combo goes through this.
    void setWarn(std::function<void(const QString&)> warn) { warn_ = std::move(warn); }

    // The neutral combo changed: from the user (`byUser`) it warns about the automatic neutral and
    // moves every threshold bar of the page into the chosen band; then refresh().
    void cbNeutralChange(bool byUser);
    // A threshold bar moved (the user or its context menu): its value is stored; then refresh().
    void tbLeftRightChange(int field, int valueUs);

protected:
    // `neutralField` −1: the block has no neutral combo.
    ConfigEditor(const BlockTable& table, int neutralField, QWidget* parent);

    // The user chose an item in the combo of `field` (not the neutral one); its value is stored.
    virtual void comboChanged(int field) {
        (void)field;
        refresh();
    }

    // The combo of the field with this control name, bound to the values.
    QComboBox* combo(std::string_view control, const QString& hint);
    // A receiver input whose bars are bound to the two threshold fields.
    StickInput* stickInput(const QString& tag, int lowerField, int upperField);
    // The group of a page with a single receiver input: the neutral, calibration and reverse
    // combos of page `suffix` above the input's bars.
    QWidget* singleInputGroup(int suffix, int lowerField, int upperField);
    // Every combo and threshold bar set from the values; the bars as the stick rules say.
    void showBound(const StickView& stick);
    // The same with a view per receiver input, in the order the inputs were made.
    void showBound(const std::vector<StickView>& perInput);
    // Shows a warning through the page's prompts (see setWarn).
    void warn(const QString& text) const {
        if (warn_) warn_(text);
    }

    BlockValues values_;

private:
    int neutralField_;
    std::map<int, QComboBox*> combos_;
    struct Input {
        StickInput* widget;
        int lower, upper;
    };
    std::vector<Input> inputs_;
    std::function<void(const QString&)> warn_;
};

} // namespace tx

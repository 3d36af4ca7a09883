#pragma once

#include <array>
#include <functional>
#include <map>

#include <QWidget>

#include "core/modules/switch_common/block_values.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace tx {

class FormattedValueField;
class LedIndicator;

// What the three editors of the generation-6 page share: the values of one block, controls built
// from the block's field table and bound to those values, and the channel rule. refresh() shows the
// values and what the rules derive from them without running a user handler; a control the user
// changes stores its value (userChanged) and refreshes. UI thread only.
class Switch6Editor : public QWidget {
    Q_OBJECT
public:
    BlockValues& values() { return values_; }
    const BlockValues& values() const { return values_; }
    virtual void refresh() = 0;

    // The file buttons and the lamps of the response display of an input table; nullptr on an editor
    // without them.
    QPushButton* openButton() const { return open_; }
    QPushButton* saveButton() const { return save_; }
    LedIndicator* led(int output) const { return leds_[static_cast<std::size_t>(output - 1)]; }

    // The channel rule: `protocol` gives the page's current protocol, `warn` shows its warning.
    void setChannelRule(std::function<int()> protocol, std::function<void(const QString&)> warn);

protected:
    Switch6Editor(const BlockTable& table, QWidget* parent);

    // Controls of a field, named after it and bound to the values.
    QComboBox* combo(int field, const QString& hint, QWidget* parent);
    FormattedValueField* valueField(int field, const QString& editName, std::function<QString(int)> format,
                                    const QString& hint, QWidget* parent);
    QCheckBox* flag(int field, const QString& text, const QString& hint, QWidget* parent);
    QWidget* control(int field) const { return bound_.at(field); }

    // Adds to `row` the response display (lamps ledOutput_<k><tag>) and the open and save buttons
    // of the table files (btnOpen<kind>File60, btnSave<kind>File60).
    void addResponseAndFiles(QBoxLayout* row, const QString& tag, const QString& kind);

    // Every bound control set from the values, without running its handlers.
    void showBound();
    // The user changed a field's control: the value is stored as the control holds it. Editors
    // whose fields carry a rule of their own override this (and call it for the others).
    virtual void userChanged(int field, int value);

    BlockValues values_;

private:
    void channelChosen(QComboBox* box, int index);

    std::map<int, QWidget*> bound_;
    std::array<LedIndicator*, 8> leds_{};
    QPushButton* open_ = nullptr;
    QPushButton* save_ = nullptr;
    std::function<int()> protocol_;
    std::function<void(const QString&)> warn_;
};

// "Kanál 1" … "Kanál 16": the combo of a channel field, which obeys the channel rule.
bool isChannelField(const Field& field);

} // namespace tx

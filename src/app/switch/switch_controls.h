#pragma once

#include <functional>

#include <QComboBox>
#include <QWidget>

#include "app/value_field.h"
#include "core/modules/switch_common/field_table.h"
#include "core/modules/switch_common/stick_rules.h"

class QLabel;

namespace tx {

class ThresholdTrackBar;

// A drop-down list of a field: named after the field's control, with its items in order and the
// hint as tool tip and status tip. No item is selected until the page sets one.
QComboBox* makeFieldCombo(const Field& field, const QString& hint, QWidget* parent);

// The bold title of a receiver input ("VSTUP1 --->").
QLabel* inputTitle(const QString& text, QWidget* parent);

// Shows `index` (−1: no selection) without running the combo's user handlers.
void showComboIndex(QComboBox* combo, int index);
// Shows `value` in a position control without running its user handlers.
void showPosition(QSpinBox* box, int value);

// A value field of a field table: its control name, range and step from the field, its text from
// `format` ("Flash ALARM pod 4.5 V"). UI thread only.
class FormattedValueField : public ValueField {
    Q_OBJECT
public:
    FormattedValueField(const Field& field, const QString& editName, std::function<QString(int)> format,
                        QWidget* parent = nullptr);
    void setFormatter(std::function<QString(int)> format) { setTextFor(std::move(format)); }
    // Re-renders the text, after the formatter's inputs changed.
    void refreshText();
};

// One receiver input of a switch page: the lower-threshold bar, the neutral-band indicator and the
// upper-threshold bar laid out on a common axis from 800 to 2200 µs, with the scale labels
// "800 us", "1500 us" and "2200 us" below. `tag` ends the control names ("40_1" gives tbLeft40_1,
// tbNeutral40_1, tbRight40_1). UI thread only.
class StickInput : public QWidget {
    Q_OBJECT
public:
    StickInput(const QString& tag, QWidget* parent = nullptr);

    ThresholdTrackBar* lower() const { return lower_; }
    ThresholdTrackBar* neutral() const { return neutral_; }
    ThresholdTrackBar* upper() const { return upper_; }

    // Shows the thresholds (in µs) and what the calibration and neutral decide; no user handler
    // runs.
    void show(const StickView& view, int lowerUs, int upperUs);

signals:
    // The user moved a threshold bar (by hand or through its context menu).
    void thresholdMoved(bool lower, int valueUs);

private:
    ThresholdTrackBar* lower_;
    ThresholdTrackBar* neutral_;
    ThresholdTrackBar* upper_;
    QList<QLabel*> scale_;
};

} // namespace tx

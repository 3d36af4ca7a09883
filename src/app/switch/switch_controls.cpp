/*
 * Shared building blocks of the switch pages. The field combo and formatted value field take their
 * name, items, range and step from a field table entry. The show helpers set a control's position
 * with signals blocked, so programmatic updates never reach the user handlers. StickInput places a
 * lower-threshold bar, a neutral-band indicator and an upper-threshold bar on one µs axis. Its
 * show() redraws them from a StickView, while user moves of the threshold bars come out through
 * thresholdMoved.
 */
#include "app/switch/switch_controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/hint.h"
#include "app/threshold_track_bar.h"

namespace tx {

// The object name is the field's control name, so pages can find the combo with findChild. Items
// keep the table's order, so a combo index is the field value's position in that list.
QComboBox* makeFieldCombo(const Field& field, const QString& hint, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromUtf8(field.control.data(), qsizetype(field.control.size())));
    for (std::string_view item : field.items)
        combo->addItem(QString::fromUtf8(item.data(), qsizetype(item.size())));
    // Index −1 shows an empty combo until the page sets a value.
    combo->setCurrentIndex(-1);
    combo->setMaxVisibleItems(16);
    setHint(combo, hint);
    return combo;
}

QLabel* inputTitle(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void showComboIndex(QComboBox* combo, int index) {
    // An early return when nothing changes saves the blocker and the repaint.
    if (combo->currentIndex() == index) return;
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
}

void showPosition(QSpinBox* box, int value) {
    const QSignalBlocker block(box);
    box->setValue(value);
}

// The ValueField base gets the edit name and the field's control name. Range and step then come
// from the field table.
FormattedValueField::FormattedValueField(const Field& field, const QString& editName,
                                         std::function<QString(int)> format, QWidget* parent)
    : ValueField(editName, QString::fromUtf8(field.control.data(), qsizetype(field.control.size())), parent) {
    setRange(field.minimum, field.maximum);
    setSingleStep(field.step);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // An empty formatter is skipped, so the field keeps the base class's text.
    if (format) setTextFor(std::move(format));
}

void FormattedValueField::refreshText() {
    // Rewriting the line edit could make the spin box re-read its text; the blocker stops a
    // valueChanged from reaching values_ during that.
    const QSignalBlocker block(this);
    lineEdit()->setText(textFromValue(value()));
}

namespace {

// Where the bars sit on the common axis of an input, in µs.
constexpr int kAxisFrom = 800, kAxisTo = 2200;

// Page step and tick interval are both 32 µs, so a page jump moves exactly one tick.
ThresholdTrackBar* thresholdBar(const QString& name, int minimum, int maximum, QWidget* parent) {
    auto* bar = new ThresholdTrackBar(parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(32);
    bar->setTickInterval(32);
    bar->setMinimumHeight(34);
    return bar;
}

} // namespace

StickInput::StickInput(const QString& tag, QWidget* parent) : QWidget(parent) {
    lower_ = thresholdBar(QStringLiteral("tbLeft") + tag, kLowerThresholdMin, kLowerThresholdMax, this);
    upper_ = thresholdBar(QStringLiteral("tbRight") + tag, kUpperThresholdMin, kUpperThresholdMax, this);
    // The neutral indicator spans 1440 to 1568 µs, a 128 µs window around the 1500 µs mark.
    neutral_ = thresholdBar(QStringLiteral("tbNeutral") + tag, 1440, 1568, this);
    // Default values come from thresholdStartValue, true asking for the lower threshold and false
    // for the upper.
    lower_->setDefaultValue(thresholdStartValue(true));
    upper_->setDefaultValue(thresholdStartValue(false));
    // The neutral bar only shows the band the neutral combo selects.
    neutral_->setSliderVisible(false);
    neutral_->setTickInterval(16);
    neutral_->setFocusPolicy(Qt::NoFocus);
    neutral_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setHint(neutral_, QStringLiteral("Pásmo neutrálu zvolené v nabídce neutrálu"));

    // Widths follow the µs each part of the axis covers, so the three bars line up with the scale.
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(0);
    g->setVerticalSpacing(0);
    // Seven consecutive spans of the 800–2200 µs axis; they telescope to 1400 µs in total, so the
    // neutral column's stretch of 128 gives it 128/1400 of the width.
    const int parts[] = {kLowerThresholdMin - kAxisFrom, kLowerThresholdMax - kLowerThresholdMin,
                         1440 - kLowerThresholdMax,      1568 - 1440,
                         kUpperThresholdMin - 1568,      kUpperThresholdMax - kUpperThresholdMin,
                         kAxisTo - kUpperThresholdMax};
    // Columns 0, 2, 4 and 6 stay empty and only space the bars; the bars sit in columns 1, 3 and
    // 5.
    for (int c = 0; c < 7; ++c) g->setColumnStretch(c, parts[c]);
    auto caption = [&](const QString& text, int column, int span) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        l->setFont(f);
        g->addWidget(l, 0, column, 1, span);
    };
    caption(QStringLiteral("Dolní mez"), 1, 1);
    // Columns 2–4 centre the neutral caption over the neutral bar in column 3.
    caption(QStringLiteral("Neutrál"), 2, 3);
    caption(QStringLiteral("Horní mez"), 5, 1);
    g->addWidget(lower_, 1, 1);
    g->addWidget(neutral_, 1, 3);
    g->addWidget(upper_, 1, 5);
    for (QWidget* w :
         {static_cast<QWidget*>(lower_), static_cast<QWidget*>(neutral_), static_cast<QWidget*>(upper_)})
        w->setMinimumWidth(8);
    auto scale = [&](const char* text, Qt::Alignment align, int column, int span) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setAlignment(align);
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        l->setFont(f);
        g->addWidget(l, 2, column, 1, span);
        scale_ << l;
    };
    // The three scale labels overlap at columns 2 and 4, so each can align to the left edge,
    // centre or right edge of the axis.
    scale("800 us", Qt::AlignLeft, 0, 3);
    scale("1500 us", Qt::AlignHCenter, 2, 3);
    scale("2200 us", Qt::AlignRight, 4, 3);

    // Only the two threshold bars report moves; the neutral bar ignores the mouse and has no
    // connection.
    connect(lower_, &QSlider::valueChanged, this, [this](int v) { emit thresholdMoved(true, v); });
    connect(upper_, &QSlider::valueChanged, this, [this](int v) { emit thresholdMoved(false, v); });
}

void StickInput::show(const StickView& view, int lowerUs, int upperUs) {
    // Each bar is blocked while it is set, so thresholdMoved is not emitted for values the page
    // pushes in.
    for (ThresholdTrackBar* bar : {lower_, upper_}) {
        const QSignalBlocker block(bar);
        bar->setValue(bar == lower_ ? lowerUs : upperUs);
        bar->setEnabled(view.thresholdsEnabled);
        bar->setSliderVisible(view.slidersVisible);
        // The hint is taken from the bar's value after setValue, which may have been clamped to
        // the bar's range.
        setHint(bar, QString::fromStdString(thresholdHint(bar->value())));
    }
    // The scale labels grey out together with the thresholds.
    for (QLabel* l : scale_) l->setEnabled(view.thresholdsEnabled);
    neutral_->setSelection(view.neutralFrom, view.neutralTo);
}

} // namespace tx

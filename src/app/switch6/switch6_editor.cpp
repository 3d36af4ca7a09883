/*
 * Binds controls to the fields of one block. combo(), valueField() and flag() each create a widget
 * for a field, record it in bound_ under the field index, and route user changes to userChanged(),
 * which stores the value and calls the editor's refresh(). showBound() writes every stored value
 * back into its control, and the derived refresh() methods call it before applying their rules. A
 * channel combo also runs the rule set by setChannelRule(): a refused channel stays stored, a
 * warning appears and the list drops open again.
 */
#include "app/switch6/switch6_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/hint.h"
#include "app/led_indicator.h"
#include "app/switch/switch_controls.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"

namespace tx {

// A field counts as a channel field only when its item list is the kChannel60Items array itself; a
// separate list with the same texts does not.
bool isChannelField(const Field& field) {
    return field.items.data() == std::data(kChannel60Items);
}

// Controls are bound only later, by the derived constructors.
Switch6Editor::Switch6Editor(const BlockTable& table, QWidget* parent) : QWidget(parent), values_(table) {}

// Until both functions are set, channelChosen() returns without a check.
void Switch6Editor::setChannelRule(std::function<int()> protocol, std::function<void(const QString&)> warn) {
    protocol_ = std::move(protocol);
    warn_ = std::move(warn);
}

QComboBox* Switch6Editor::combo(int field, const QString& hint, QWidget* parent) {
    // field must be a valid index into the table's fields, because operator[] does not check
    // bounds.
    const Field& f = values_.table().fields[static_cast<std::size_t>(field)];
    QComboBox* box = makeFieldCombo(f, hint, parent);
    // A second binding of the same field replaces the first in the map.
    bound_[field] = box;
    connect(box, &QComboBox::currentIndexChanged, this, [this, field, box](int item) {
        userChanged(field, item);
        // The value is stored and refresh() runs before the channel check, which is why a refused
        // channel stays stored while the warning shows.
        if (isChannelField(values_.table().fields[static_cast<std::size_t>(field)])) channelChosen(box, item);
    });
    return box;
}

FormattedValueField* Switch6Editor::valueField(int field, const QString& editName,
                                               std::function<QString(int)> format, const QString& hint,
                                               QWidget* parent) {
    auto* box = new FormattedValueField(values_.table().fields[static_cast<std::size_t>(field)], editName,
                                        std::move(format), parent);
    setHint(box, hint);
    bound_[field] = box;
    // Every spin-box value change is stored as it stands.
    connect(box, &QSpinBox::valueChanged, this, [this, field](int v) { userChanged(field, v); });
    return box;
}

QCheckBox* Switch6Editor::flag(int field, const QString& text, const QString& hint, QWidget* parent) {
    const Field& f = values_.table().fields[static_cast<std::size_t>(field)];
    auto* box = new QCheckBox(text, parent);
    // The checkbox takes its field's control name as its object name.
    box->setObjectName(QString::fromUtf8(f.control.data(), qsizetype(f.control.size())));
    setHint(box, hint);
    bound_[field] = box;
    // A checkbox is stored as 1 when checked and 0 when not.
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) { userChanged(field, on ? 1 : 0); });
    return box;
}

// Until this runs, led() returns nullptr and both file buttons are nullptr. Editors that never
// call it keep them that way.
void Switch6Editor::addResponseAndFiles(QBoxLayout* row, const QString& tag, const QString& kind) {
    auto* response = new QGroupBox(QStringLiteral("Reakce Orvake na aktuálně nastavené předvolby: "), this);
    auto* grid = new QGridLayout(response);
    for (int k = 1; k <= 8; ++k) {
        auto* led = new LedIndicator(response);
        led->setObjectName(QStringLiteral("ledOutput_%1").arg(k) + tag);
        setHint(led, QStringLiteral("Výstup %1").arg(k));
        leds_[static_cast<std::size_t>(k - 1)] = led;
        // The output number goes in row 0 and its lamp below it in row 1, one column per output.
        grid->addWidget(new QLabel(QString::number(k), response), 0, k - 1, Qt::AlignHCenter);
        grid->addWidget(led, 1, k - 1, Qt::AlignHCenter);
    }
    row->addWidget(response);
    row->addStretch(1);
    auto* files = new QVBoxLayout;
    open_ = new QPushButton(QStringLiteral("Otevřít"), this);
    open_->setObjectName(QStringLiteral("btnOpen%1File60").arg(kind));
    setHint(open_, QStringLiteral("Otevřít nastavení předvoleb ze souboru."));
    save_ = new QPushButton(QStringLiteral("Uložit"), this);
    save_->setObjectName(QStringLiteral("btnSave%1File60").arg(kind));
    setHint(save_, QStringLiteral("Uložit nastavení předvoleb do souboru."));
    files->addWidget(open_);
    files->addWidget(save_);
    files->addStretch(1);
    row->addLayout(files);
}

void Switch6Editor::showBound() {
    // Visits the bound controls in field-index order and chooses the setter from each widget's
    // type.
    for (auto& [field, widget] : bound_) {
        const int value = values_.get(field);
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            showComboIndex(box, value);
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            // Blocking signals keeps toggled from calling userChanged(), which would store the
            // value again and re-enter refresh().
            const QSignalBlocker block(check);
            check->setChecked(value != 0);
        } else if (auto* number = qobject_cast<FormattedValueField*>(widget)) {
            showPosition(number, value);
            // Sets the position first and then redraws the formatted text for the new value.
            number->refreshText();
        }
    }
}

// The base rule stores the value as it is. Override it for fields where the rules change more than
// one field.
void Switch6Editor::userChanged(int field, int value) {
    values_.set(field, value);
    refresh();
}

void Switch6Editor::channelChosen(QComboBox* box, int index) {
    // Returns when no rule is set or when ibusChannelRefused does not refuse this index under the
    // current protocol.
    if (!protocol_ || !ibusChannelRefused(protocol_(), index)) return;
    if (warn_) warn_(QString::fromUtf8(kIbusChannelWarning.data(), qsizetype(kIbusChannelWarning.size())));
    // The list drops open again so the user picks another channel; the choice itself stays.
    QTimer::singleShot(0, box, [box] {
        // A hidden combo, such as one on a tab that is not shown, is not popped up.
        if (box->isVisible()) box->showPopup();
    });
}

} // namespace tx

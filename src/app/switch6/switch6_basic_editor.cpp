/*
 * Builds the BASIC input table: one row per output with a channel, sign, limit and PWM-or-flash
 * control, a preset-mode combo, and the shared response lamps and file buttons. A user edit or a
 * chosen preset changes values_ and then calls refresh(). refresh() shows the values, enables each
 * row's sign and limit as switch6BasicView decides, and sets each lamp's colour, blink interval
 * and state from the same view.
 */
#include "app/switch6/switch6_basic_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/hint.h"
#include "app/led_indicator.h"
#include "app/switch/switch_controls.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"

namespace tx {

namespace {

// Copies the core's Rgb into a QColor one component at a time, for a lamp's lit colour.
QColor colourOf(Rgb c) {
    return {c.r, c.g, c.b};
}

} // namespace

// values_ starts from the BASIC table. Each combo() or valueField() call below also records its
// control under the field index, so that refresh() can reach it later.
Switch6BasicEditor::Switch6BasicEditor(QWidget* parent) : Switch6Editor(switch6BasicTable(), parent) {
    setObjectName(QStringLiteral("BasicEditor60"));
    // The table on top, the response display and the file buttons below it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* rows = new QGroupBox(QStringLiteral("Předvolby ovládání jednotlivých výstupů: "), this);
    auto* g = new QGridLayout(rows);
    g->setHorizontalSpacing(8);
    const QString headings[] = {QStringLiteral("Ovládáno kanálem:"), QString(),
                                QStringLiteral("Hranice sepnutí:"), QStringLiteral("Interval:"),
                                QStringLiteral("PWM:")};
    // Headings sit in columns 1 to 5 of row 0, and column 0 holds the row labels. The empty
    // heading stands over the sign column.
    for (int c = 0; c < 5; ++c) g->addWidget(boldLabel(headings[c], rows), 0, c + 1);
    // Limit values are displayed as microsecond text.
    auto us = [](int v) { return QString::fromStdString(microsecondsText(v)); };
    for (int k = 1; k <= kBasicOutputs; ++k) {
        g->addWidget(new QLabel(QStringLiteral("Výstup %1:").arg(k), rows), k, 0);
        g->addWidget(combo(basicField(k, BasicColumn::Channel),
                           QStringLiteral("Kanál, který výstup %1 ovládá").arg(k), rows),
                     k, 1);
        g->addWidget(combo(basicField(k, BasicColumn::Sign),
                           QStringLiteral("Výstup sepnut nad (>) nebo pod (<) hranicí"), rows),
                     k, 2);
        g->addWidget(valueField(basicField(k, BasicColumn::Limit),
                                QStringLiteral("eSwitchLimit_%1_60").arg(k), us,
                                QStringLiteral("Hranice sepnutí v šířce pulsu kanálu"), rows),
                     k, 3);
        // Rows up to kBasicPwmOutputs put this combo under the PWM heading (column 5), and later
        // rows put it under Interval (column 4). As a result, each row leaves one of those two
        // columns empty.
        const bool pwm = k <= kBasicPwmOutputs;
        g->addWidget(combo(basicField(k, BasicColumn::PwmOrFlash),
                           pwm ? QStringLiteral("Výstup sleduje kanál jako stmívaný výstup (PWM)")
                               : QStringLiteral("Interval blikání výstupu"),
                           rows),
                     k, pwm ? 5 : 4);
    }
    // Stretching the row after the last output and column 6 keeps the table packed at the top
    // left.
    g->setRowStretch(kBasicOutputs + 1, 1);
    g->setColumnStretch(6, 1);
    layout->addWidget(rows);

    auto* side = new QHBoxLayout;
    presets_ = new QComboBox(this);
    presets_->setObjectName(QStringLiteral("cbVolbaRezimu60"));
    for (std::string_view item : kPresetMode60Items)
        presets_->addItem(QString::fromUtf8(item.data(), qsizetype(item.size())));
    // No preset shows as chosen at the start, so the placeholder text appears until the user picks
    // one.
    presets_->setCurrentIndex(-1);
    presets_->setMinimumContentsLength(24);
    presets_->setPlaceholderText(QStringLiteral("Přednastavené režimy ..."));
    setHint(presets_, QStringLiteral("Volba přednastaveného režimu."));
    // activated is emitted only on a user's choice, and again if the same item is picked. Picking
    // the same preset therefore reapplies it.
    connect(presets_, &QComboBox::activated, this, &Switch6BasicEditor::cbVolbaRezimu60Change);
    auto* presetColumn = new QVBoxLayout;
    presetColumn->addWidget(new QLabel(QStringLiteral("Přednastavené režimy:"), this));
    presetColumn->addWidget(presets_);
    presetColumn->addStretch(1);
    side->addLayout(presetColumn);

    // The "_60" tag names the lamps ledOutput_1_60 and up, and "Basic" names the buttons
    // btnOpenBasicFile60 and btnSaveBasicFile60.
    addResponseAndFiles(side, QStringLiteral("_60"), QStringLiteral("Basic"));
    layout->addLayout(side);
    layout->addStretch(1);
    // This must come after addResponseAndFiles(): refresh() drives led(k), and the lamp array
    // holds nullptr until then.
    refresh();
}

// mode is the item index of the preset combo. The preset writes straight into values_, not through
// the controls, so refresh() is needed to show the new rows.
void Switch6BasicEditor::cbVolbaRezimu60Change(int mode) {
    applyBasicPresetMode(values_, mode);
    refresh();
}

void Switch6BasicEditor::refresh() {
    // The view is derived from the values first, because both the enable states and the lamps
    // below are read from it.
    const Switch6BasicView view = switch6BasicView(values_);
    showBound();
    for (int k = 1; k <= kBasicOutputs; ++k) {
        // Outputs are numbered from 1, while the view's arrays are indexed from 0.
        const auto i = static_cast<std::size_t>(k - 1);
        for (BasicColumn c : {BasicColumn::Sign, BasicColumn::Limit})
            control(basicField(k, c))->setEnabled(view.limitEnabled[i]);
        led(k)->setLitColor(colourOf(view.leds[i].colour));
        // The interval is set only when it differs, so an unchanged interval is not reapplied on
        // every refresh.
        if (led(k)->blinkInterval() != view.leds[i].blinkMs) led(k)->setBlinkInterval(view.leds[i].blinkMs);
        led(k)->setOn(view.leds[i].on);
    }
}

} // namespace tx

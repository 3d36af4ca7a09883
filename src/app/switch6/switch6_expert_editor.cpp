/*
 * Builds the EXPERT input table of kExpertRows rule rows inside a scroll area, followed by the
 * response lamps and the file buttons. cellOf() turns a field index back into a row and column,
 * with six fields in row 1 and seven in each later row. Output and PWM edits go through row-level
 * setters in the rules, while other edits are stored directly. refresh() first loads each row's
 * PWM / state list for its current output, then shows the values and enables each row's fields and
 * interval from expertRowView.
 */
#include "app/switch6/switch6_expert_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/hint.h"
#include "app/led_indicator.h"
#include "app/switch/switch_controls.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"

namespace tx {

namespace {

// Row and column of an EXPERT field index.
struct Cell {
    // Rule row, counted from 1.
    int row;
    ExpertColumn column;
};
// Row 1 has no Enabled field, so its six fields map to columns from 1 on; after that, each row has
// seven fields starting at column 0. For example, field 5 maps to row 1 column 6, field 6 to row 2
// column 0, field 12 to row 2 column 6, and field 13 to row 3 column 0.
Cell cellOf(int field) {
    if (field < 6) return {1, static_cast<ExpertColumn>(field + 1)};
    return {2 + (field - 6) / 7, static_cast<ExpertColumn>((field - 6) % 7)};
}

// Shows the items of a row's PWM / state list, keeping the combo's handlers quiet.
void showItems(QComboBox* box, std::span<const std::string_view> items) {
    // A box that already holds as many items as the list is left alone, keeping its items and
    // selection.
    if (box->count() == static_cast<int>(items.size())) return;
    // Blocking signals stops clear() and addItem() from reaching userChanged() through
    // currentIndexChanged.
    const QSignalBlocker block(box);
    box->clear();
    for (std::string_view item : items) box->addItem(QString::fromUtf8(item.data(), qsizetype(item.size())));
    // The list starts with nothing selected; the showBound() call that follows sets the stored
    // item.
    box->setCurrentIndex(-1);
}

} // namespace

Switch6ExpertEditor::Switch6ExpertEditor(QWidget* parent) : Switch6Editor(switch6ExpertTable(), parent) {
    setObjectName(QStringLiteral("ExpertEditor60"));
    // The table on top, the response display and the file buttons below it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The box has no parent here; setWidget() on the scroll area below makes it a child of the
    // scroll area.
    auto* rows = new QGroupBox(QStringLiteral("Předvolby ovládání jednotlivých výstupů: "));
    auto* g = new QGridLayout(rows);
    g->setHorizontalSpacing(6);
    g->setColumnStretch(7, 1);
    g->setVerticalSpacing(3);
    g->addWidget(boldLabel(QStringLiteral("Výběr výstupu:"), rows), 0, 1);
    g->addWidget(boldLabel(QStringLiteral("Výběr kanálu:"), rows), 0, 2);
    g->addWidget(boldLabel(QStringLiteral("Hranice aktivace [od] - [do]:"), rows), 0, 3, 1, 2);
    g->addWidget(boldLabel(QStringLiteral("PWM / Stav:"), rows), 0, 5);
    g->addWidget(boldLabel(QStringLiteral("Interval:"), rows), 0, 6);
    auto us = [](int v) { return QString::fromStdString(microsecondsText(v)); };
    for (int n = 1; n <= kExpertRows; ++n) {
        // Row 1 has no enable checkbox, only a plain label.
        if (n == 1)
            g->addWidget(new QLabel(QStringLiteral("1."), rows), n, 0);
        else
            g->addWidget(flag(expertField(n, ExpertColumn::Enabled), QStringLiteral("%1.").arg(n),
                              QStringLiteral("Povolit / zakázat konfiguraci dalších položek."), rows),
                         n, 0);
        g->addWidget(combo(expertField(n, ExpertColumn::Output),
                           QStringLiteral("Výstup, který pravidlo ovládá"), rows),
                     n, 1);
        g->addWidget(
            combo(expertField(n, ExpertColumn::Channel), QStringLiteral("Kanál přijímače pravidla"), rows), n,
            2);
        g->addWidget(valueField(expertField(n, ExpertColumn::From),
                                QStringLiteral("eSwitchLimitFrom_%1e_60").arg(n), us,
                                QStringLiteral("Začátek okna šířky pulsu"), rows),
                     n, 3);
        g->addWidget(valueField(expertField(n, ExpertColumn::To),
                                QStringLiteral("eSwitchLimitTo_%1e_60").arg(n), us,
                                QStringLiteral("Konec okna šířky pulsu"), rows),
                     n, 4);
        g->addWidget(combo(expertField(n, ExpertColumn::Pwm),
                           QStringLiteral("Úroveň PWM nebo stav výstupu v okně"), rows),
                     n, 5);
        g->addWidget(
            combo(expertField(n, ExpertColumn::Interval), QStringLiteral("Interval přepínání výstupu"), rows),
            n, 6);
    }
    // The rows scroll, and the stretch factor of 1 gives them all of the editor's spare height.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbExpertRows60"));
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);

    auto* side = new QHBoxLayout;
    // The lamps are static on this tab: no rule drives them.
    addResponseAndFiles(side, QStringLiteral("e_60"), QStringLiteral("Expert"));
    layout->addLayout(side);
    refresh();
}

// Output and PWM changes are handed to setExpertOutput and setExpertPwm with the row taken from
// cellOf(), instead of being stored as a plain field value.
void Switch6ExpertEditor::userChanged(int field, int value) {
    const Cell c = cellOf(field);
    if (c.column == ExpertColumn::Output) {
        setExpertOutput(values_, c.row, value);
        refresh();
    } else if (c.column == ExpertColumn::Pwm) {
        setExpertPwm(values_, c.row, value);
        refresh();
    } else {
        Switch6Editor::userChanged(field, value);
    }
}

void Switch6ExpertEditor::refresh() {
    // The lists are filled before showBound(), so each stored PWM index is shown against the list
    // that its row's current output selects.
    for (int n = 1; n <= kExpertRows; ++n)
        showItems(static_cast<QComboBox*>(control(expertField(n, ExpertColumn::Pwm))),
                  expertPwmItems(values_, n));
    showBound();
    for (int n = 1; n <= kExpertRows; ++n) {
        const ExpertRowView view = expertRowView(values_, n);
        for (ExpertColumn c : {ExpertColumn::Output, ExpertColumn::Channel, ExpertColumn::From,
                               ExpertColumn::To, ExpertColumn::Pwm})
            control(expertField(n, c))->setEnabled(view.fieldsEnabled);
        control(expertField(n, ExpertColumn::Interval))->setEnabled(view.intervalEnabled);
    }
}

} // namespace tx

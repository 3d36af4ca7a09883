/*
 * Builds the generation-3 configuration page on top of ConfigEditor, which receives the
 * generation's field table and neutral field and supplies combo() for each named drop-down. The
 * constructor lays out a two-column grid: general options on the left, the options of programs 1
 * and 2 on the right, and the single receiver input group spanning both columns below. refresh()
 * turns the current values_ into a Switch3ConfigView, which sets the stick input's look and
 * enables or disables the two program combos.
 */
#include "app/switch/switch3_config_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/switch/switch_controls.h"
#include "core/modules/switch3/switch3_rules.h"
#include "core/modules/switch3/switch3_tables.h"

namespace tx {

Switch3ConfigEditor::Switch3ConfigEditor(QWidget* parent)
    : ConfigEditor(kSwitch3Config, sw3::Neutral, parent) {
    setObjectName(QStringLiteral("ConfigEditor30"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);

    auto* general = new QGroupBox(QStringLiteral("Základní nastavení: "), this);
    auto* gv = new QVBoxLayout(general);
    gv->addWidget(combo("cbProg30", QStringLiteral("Program, který Orvak po zapnutí vykonává")));
    gv->addWidget(combo("cbInicializace30", QStringLiteral("Doba inicializace po zapnutí napájení")));
    gv->addWidget(combo("cbFailSafe30", QStringLiteral("Chování výstupů při ztrátě signálu z přijímače")));
    gv->addWidget(combo("cbInicBlik30", QStringLiteral("Bliknutí výstupů na konci inicializace")));
    gv->addWidget(combo("cbNastavVysilacem30", QStringLiteral("Nastavení Orvake z vysílače")));
    gv->addStretch(1);
    grid->addWidget(general, 0, 0);

    auto* programs = new QGroupBox(QStringLiteral("Program č.1 a č.2: "), this);
    auto* pv = new QVBoxLayout(programs);
    pv->addWidget(combo("cbCornerSpeed30", QStringLiteral("Rychlost náběhu jasu výstupů č.2 a č.4")));
    pv->addWidget(combo("cbProdlevaSmerovkyTime30", QStringLiteral("Prodleva před zapnutím směrovek")));
    pv->addStretch(1);
    grid->addWidget(programs, 0, 1);

    // The group receives the same 30 that ends every control name here, plus the stick's lower and
    // upper threshold fields.
    QWidget* input = singleInputGroup(30, sw3::StickLeft, sw3::StickRight);
    grid->addWidget(input, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Row 2 holds no widget and takes all spare height, so both rows of groups keep their natural
    // height at the top.
    grid->setRowStretch(2, 1);
    // refresh must run after every combo it looks up exists; findChild would return nullptr
    // otherwise and the setEnabled calls would dereference it.
    refresh();
}

void Switch3ConfigEditor::refresh() {
    // The view is derived from values_ alone, so calling refresh after any value change fully
    // re-syncs the page.
    const Switch3ConfigView view = switch3ConfigView(values_);
    showBound(view.stick);
    findChild<QComboBox*>(QStringLiteral("cbCornerSpeed30"))->setEnabled(view.cornerSpeedEnabled);
    findChild<QComboBox*>(QStringLiteral("cbProdlevaSmerovkyTime30"))
        ->setEnabled(view.turnSignalDelayEnabled);
}

} // namespace tx

/*
 * Builds the generation-5 configuration page: general options, a fail-safe group and the single
 * receiver input, inside the same two-column grid as generation 3. The fail-safe state combo
 * depends on two things: what switch5ConfigView derives from values_, and what the module's
 * firmware reports after a handshake. setFailSafeStateFirmware() stores the firmware's answer and
 * redraws the page.
 */
#include "app/switch/switch5_config_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/switch/switch_controls.h"
#include "core/modules/switch5/switch5_rules.h"
#include "core/modules/switch5/switch5_tables.h"

namespace tx {

Switch5ConfigEditor::Switch5ConfigEditor(QWidget* parent)
    : ConfigEditor(kSwitch5Config, sw5::Neutral, parent) {
    setObjectName(QStringLiteral("ConfigEditor50"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);

    auto* general = new QGroupBox(QStringLiteral("Základní nastavení: "), this);
    auto* gv = new QVBoxLayout(general);
    gv->addWidget(combo("cbInicializace50", QStringLiteral("Doba inicializace po zapnutí napájení")));
    gv->addStretch(1);
    grid->addWidget(general, 0, 0);

    auto* failSafe = new QGroupBox(QStringLiteral("Ztráta signálu: "), this);
    auto* fv = new QVBoxLayout(failSafe);
    fv->addWidget(combo("cbFailSafe50", QStringLiteral("Chování výstupů při ztrátě signálu z přijímače")));
    // The hint is a string_view, converted with its explicit size so no terminating null is
    // needed.
    fv->addWidget(combo("cbFailSafeState50",
                        QString::fromUtf8(kFailSafeStateHint.data(), qsizetype(kFailSafeStateHint.size()))));
    fv->addStretch(1);
    grid->addWidget(failSafe, 0, 1);

    QWidget* input = singleInputGroup(50, sw5::StickLeft, sw5::StickRight);
    grid->addWidget(input, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    refresh();
}

// Stores the answer and re-runs refresh so the combo's enablement follows it at once.
void Switch5ConfigEditor::setFailSafeStateFirmware(bool allows) {
    firmwareAllows_ = allows;
    refresh();
}

void Switch5ConfigEditor::refresh() {
    // The view gets no firmware information; the firmware limit is applied separately below.
    const Switch5ConfigView view = switch5ConfigView(values_, std::nullopt);
    showBound(view.stick);
    // Until a handshake sets firmwareAllows_, value_or(true) leaves the combo governed only by the
    // view.
    findChild<QComboBox*>(QStringLiteral("cbFailSafeState50"))
        ->setEnabled(view.failSafeStateEnabled && firmwareAllows_.value_or(true));
}

} // namespace tx

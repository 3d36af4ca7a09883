/*
 * Lays out the generation-6 configuration block in three groups: receiver and start-up options,
 * the on-board voltage guard, and the global switch. Fields with an sw6:: constant are bound by
 * it, and the rest are looked up by control name in kSwitch6ConfigFields. Each refresh() derives a
 * view from the values and shows them. It then enables the voltage and global-switch fields, shows
 * or hides the two SBUS warning lines, and emits refreshed() so the page can pick its input tab.
 */
#include "app/switch6/switch6_config_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/switch/switch_controls.h"
#include "core/modules/switch4/switch4_rules.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"

namespace tx {

namespace {

// Converts with an explicit length, because a std::string_view need not end in a NUL.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Resolves a control name to its index in kSwitch6ConfigFields, for fields that have no sw6::
// constant.
int field(std::string_view control) {
    return fieldIndex(kSwitch6ConfigFields, control);
}

} // namespace

Switch6ConfigEditor::Switch6ConfigEditor(QWidget* parent) : Switch6Editor(kSwitch6Config, parent) {
    setObjectName(QStringLiteral("ConfigEditor60"));
    auto* grid = new QGridLayout(this);
    // Grid: the options group spans rows 0 and 1 of column 0, the voltage group sits at (0, 1) and
    // the global switch at (1, 1).
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);

    auto* options = new QGroupBox(QStringLiteral("Konfigurace Orvake: "), this);
    auto* ov = new QVBoxLayout(options);
    ov->addWidget(combo(sw6::Protocol, QStringLiteral("Protokol sériové sběrnice přijímače"), options));
    // The two red warning lines start out in the layout, and refresh() decides whether they are
    // visible.
    for (int i = 0; i < 2; ++i) {
        sbusWarning_[i] = new QLabel(qs(i == 0 ? kSbusWarningLine1 : kSbusWarningLine2), options);
        sbusWarning_[i]->setObjectName(QStringLiteral("lblSbusWarning%1_60").arg(i + 1));
        sbusWarning_[i]->setStyleSheet(QStringLiteral("QLabel { color: #FF0000; }"));
        ov->addWidget(sbusWarning_[i]);
    }
    ov->addWidget(
        combo(sw6::TypeOfConfig, QStringLiteral("Typ konfigurace vstupů: BASIC nebo EXPERT"), options));
    ov->addWidget(
        combo(field("cbInicializace60"), QStringLiteral("Doba inicializace po zapnutí napájení"), options));
    ov->addWidget(
        combo(field("cbInicBlik60"), QStringLiteral("Dvojité bliknutí všech výstupů po zapnutí"), options));
    ov->addWidget(
        combo(field("cbIndikacniLED60"), QStringLiteral("Indikační LED přijímaného signálu"), options));
    ov->addWidget(combo(field("cbPWMout60"), QStringLiteral("Frekvence PWM stmívatelných výstupů"), options));
    ov->addStretch(1);
    grid->addWidget(options, 0, 0, 2, 1);

    auto* voltage = new QGroupBox(QStringLiteral("Palubní napětí: "), this);
    auto* vv = new QVBoxLayout(voltage);
    vv->addWidget(
        combo(sw6::VoltageGuard, QStringLiteral("Hlídání palubního napětí s výstražným blikáním"), voltage));
    // The alarm voltage and the delay each show their raw value as text built by the core's
    // formatters.
    vv->addWidget(valueField(
        sw6::Voltage, QStringLiteral("eVoltage60"),
        [](int v) { return QString::fromStdString(voltageAlarmText(v)); },
        QStringLiteral("Napětí, pod kterým Orvak varuje blikáním výstupů"), voltage));
    vv->addWidget(valueField(
        sw6::AlarmDelay, QStringLiteral("eAlarmDelay60"),
        [](int v) { return QString::fromStdString(alarmDelayText(v)); },
        QStringLiteral("Jak dlouho musí napětí klesnout pod mez, než se alarm spustí"), voltage));
    grid->addWidget(voltage, 0, 1);

    auto* global = new QGroupBox(QStringLiteral("Globální zapnutí: "), this);
    auto* gg = new QGridLayout(global);
    // The checkbox spans both columns above the channel and sign combos.
    gg->addWidget(flag(sw6::GlobalOn, QStringLiteral("Globální zapnutí"),
                       QStringLiteral("Jeden kanál přijímače zapíná a vypíná celý Orvak"), global),
                  0, 0, 1, 2);
    gg->addWidget(combo(sw6::GlobalChannel, QStringLiteral("Kanál globálního zapnutí"), global), 1, 0);
    gg->addWidget(
        combo(field("cbGlobal_SignType_60"), QStringLiteral("Zapnuto nad (>) nebo pod (<) hranicí"), global),
        1, 1);
    auto us = [](int v) { return QString::fromStdString(microsecondsText(v)); };
    gg->addWidget(valueField(sw6::GlobalSwitchLimit, QStringLiteral("eGlobal_SwitchLimit_60"), us,
                             QStringLiteral("Hranice sepnutí v šířce pulsu kanálu"), global),
                  2, 0, 1, 2);
    gg->addWidget(new QLabel(QStringLiteral("Hystereze"), global), 3, 0);
    gg->addWidget(valueField(sw6::GlobalHystereze, QStringLiteral("eGlobalHystereze_60"), us,
                             QStringLiteral("Hystereze kolem hranice sepnutí"), global),
                  3, 1);
    grid->addWidget(global, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    // Called last, so that the first enable states, warnings and refreshed() match the starting
    // values.
    refresh();
}

void Switch6ConfigEditor::refresh() {
    const Switch6ConfigView view = switch6ConfigView(values_);
    showBound();
    // The alarm voltage and delay are editable only while the view reports the guard as on.
    for (int f : {sw6::Voltage, sw6::AlarmDelay}) control(f)->setEnabled(view.voltageEnabled);
    for (QLabel* l : sbusWarning_) l->setVisible(view.sbusWarningVisible);
    // The global channel, sign and limit follow the view's globalEnabled.
    for (int f : {sw6::GlobalChannel, field("cbGlobal_SignType_60"), sw6::GlobalSwitchLimit})
        control(f)->setEnabled(view.globalEnabled);
    // Emitted after the controls are updated. Since every user change runs userChanged() and then
    // refresh(), the page's input tab follows the type-of-configuration combo at once.
    emit refreshed();
}

} // namespace tx

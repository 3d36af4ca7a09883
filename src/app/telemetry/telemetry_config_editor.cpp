/*
 * Builds the telemetry configuration form from labelled combos and one formatted altitude field.
 * It then applies the altitude rules whenever a value changes. The rules depend on values_ and on
 * last_, the altitude control that changed last. The two altitude combos and valuesReplaced() set
 * last_ before refreshing. refresh() recomputes a TelemetryConfigView and enables or disables the
 * start-altitude combo and field from it.
 */
#include "app/telemetry/telemetry_config_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/hint.h"
#include "app/switch/switch_controls.h"
#include "core/modules/telemetry/telemetry_tables.h"

namespace tx {

TelemetryConfigEditor::TelemetryConfigEditor(QWidget* parent) : ConfigEditor(kTelemetryConfig, -1, parent) {
    setObjectName(QStringLiteral("ConfigEditor10"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(QStringLiteral("Konfigurace telemetrického modulu: "), this);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);

    auto* bus = new QLabel(QStringLiteral("Telemetrická sběrnice přijímače:"), group);
    grid->addWidget(bus, 0, 0);
    grid->addWidget(combo("cbSelectProtocol10", QStringLiteral("Protokol, kterým modul mluví s přijímačem")),
                    1, 0);
    auto* sent = new QLabel(QStringLiteral("Odesílaná měření:"), group);
    grid->addWidget(sent, 2, 0);
    const struct {
        const char* control;
        const char* hint;
    } measurements[] = {
        {"cbIntTemp10", "Teplota uvnitř modulu"},
        {"cbExtTemp10", "Teplota z externího čidla"},
        {"cbVoltage10", "Napětí na externím vstupu"},
        {"cbCurrent10", "Proud z externího čidla"},
        {"cbGlobAltitude10", "Výška nad mořem z tlaku vzduchu"},
        {"cbActAltitude10", "Výška nad místem zapnutí"},
        {"cbVario10", "Rychlost stoupání a klesání"},
    };
    // The seven measurement combos take rows 3 to 9. Afterwards row is 10, the first free row,
    // which gets the stretch below.
    int row = 3;
    for (const auto& m : measurements) grid->addWidget(combo(m.control, QString::fromUtf8(m.hint)), row++, 0);

    auto* processing = new QLabel(QStringLiteral("Zpracování:"), group);
    grid->addWidget(processing, 0, 1);
    grid->addWidget(combo("cbAverage10", QStringLiteral("Průměrování měření napětí a proudu")), 1, 1);
    auto* start = new QLabel(QStringLiteral("Výchozí výška po zapnutí:"), group);
    grid->addWidget(start, 2, 1);
    grid->addWidget(
        combo("cbDefaultAltitude10", QStringLiteral("Zda modul po zapnutí začne od zadané výšky nad mořem")),
        3, 1);
    // The formatted text ignores the spin value it is handed. It is rebuilt from values_ and
    // last_, so it follows the rules' view, not only the number.
    altitude_ = new FormattedValueField(
        kTelemetryConfigFields[tm10::DefAltitude], QStringLiteral("eDefaultAltitude10"),
        [this](int) {
            return QString::fromStdString(telemetryConfigView(values_, last_).defaultAltitudeText);
        },
        group);
    setHint(altitude_, QStringLiteral("Výška v metrech, od které modul začne po zapnutí napájení"));
    connect(altitude_, &QSpinBox::valueChanged, this, &TelemetryConfigEditor::eDefaultAltitude10Change);
    grid->addWidget(altitude_, 4, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    outer->addWidget(group);
    outer->addStretch(1);
    refresh();
}

void TelemetryConfigEditor::comboChanged(int field) {
    // The two altitude combos route through their named handlers, so last_ records which one
    // changed before the rules run. Every other combo just refreshes.
    if (field == tm10::GlobalAltitude) return cbGlobAltitude10Change();
    if (field == tm10::UseDefAltitude) return cbDefaultAltitude10Change();
    refresh();
}

void TelemetryConfigEditor::cbGlobAltitude10Change() {
    last_ = AltitudeTrigger::GlobalAltitude;
    refresh();
}

void TelemetryConfigEditor::cbDefaultAltitude10Change() {
    last_ = AltitudeTrigger::UseDefault;
    refresh();
}

// The spin box's value is stored into the block first, so the refresh below recomputes the view
// from the new altitude.
void TelemetryConfigEditor::eDefaultAltitude10Change(int metres) {
    values_.set(tm10::DefAltitude, metres);
    refresh();
}

// Both handlers run, so the refresh that counts is the last one. last_ ends as UseDefault after a
// load, a read or defaults.
void TelemetryConfigEditor::valuesReplaced() {
    cbGlobAltitude10Change();
    cbDefaultAltitude10Change();
}

void TelemetryConfigEditor::refresh() {
    const TelemetryConfigView view = telemetryConfigView(values_, last_);
    showBound(StickView{});
    findChild<QComboBox*>(QStringLiteral("cbDefaultAltitude10"))->setEnabled(view.useDefaultAltitudeEnabled);
    // The spin position is set before refreshText(), so the shown text matches the stored
    // altitude.
    showPosition(altitude_, values_.get(tm10::DefAltitude));
    altitude_->refreshText();
    altitude_->setEnabled(view.defaultAltitudeEnabled);
}

} // namespace tx

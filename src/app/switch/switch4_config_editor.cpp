/*
 * Builds the generation-4 configuration page: general options, the voltage guard with two
 * formatted value fields, the car-light program options and two receiver inputs side by side.
 * Combos come from ConfigEditor's combo(), and the voltage and alarm-delay fields are wired by
 * hand. Each user edit writes into values_ and calls refresh(). refresh() turns values_ into a
 * Switch4ConfigView and pushes positions, texts and enablement back to the widgets without firing
 * their handlers, so the two directions never loop.
 */
#include "app/switch/switch4_config_editor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/hint.h"
#include "app/switch/switch_controls.h"
#include "core/modules/switch4/switch4_rules.h"
#include "core/modules/switch4/switch4_tables.h"

namespace tx {

namespace {

// A thin factory so every group box on this page is made the same way.
QGroupBox* group(const QString& title, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    return g;
}

} // namespace

Switch4ConfigEditor::Switch4ConfigEditor(QWidget* parent)
    : ConfigEditor(kSwitch4Config, sw4::Neutral, parent) {
    setObjectName(QStringLiteral("ConfigEditor40"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);

    auto* general = group(QStringLiteral("Základní nastavení: "), this);
    auto* gv = new QVBoxLayout(general);
    gv->addWidget(combo("cbProg40", QStringLiteral("Program, který Orvak po zapnutí vykonává")));
    gv->addWidget(combo("cbInicializace40", QStringLiteral("Doba inicializace po zapnutí napájení")));
    gv->addWidget(combo("cbInicBlik40", QStringLiteral("Bliknutí výstupů na konci inicializace")));
    gv->addWidget(combo("cbFailSafe40", QStringLiteral("Chování výstupů při ztrátě signálu z přijímače")));
    gv->addWidget(combo("cbNastavVysilacem40", QStringLiteral("Nastavení Orvake z vysílače")));
    gv->addWidget(combo("cbIndikacniLED40", QStringLiteral("Indikační LED přijímaného signálu")));
    gv->addStretch(1);
    // The general group spans rows 0 and 1, so the voltage group and the program-1 group stack in
    // column 1 beside it.
    grid->addWidget(general, 0, 0, 2, 1);

    auto* voltage = group(QStringLiteral("Palubní napětí: "), this);
    auto* vv = new QVBoxLayout(voltage);
    vv->addWidget(
        combo("cbVoltageGuard40", QStringLiteral("Hlídání palubního napětí s výstražným blikáním")));
    // Range and step come from the Voltage entry of the field table; the lambda renders each
    // position through voltageAlarmText.
    voltage_ = new FormattedValueField(
        kSwitch4ConfigFields[sw4::Voltage], QStringLiteral("eVoltage40"),
        [](int v) { return QString::fromStdString(voltageAlarmText(v)); }, voltage);
    setHint(voltage_, QStringLiteral("Napětí, pod kterým Orvak varuje blikáním výstupů"));
    alarmDelay_ = new FormattedValueField(
        kSwitch4ConfigFields[sw4::AlarmDelay], QStringLiteral("eAlarmDelay40"),
        [](int v) { return QString::fromStdString(alarmDelayText(v)); }, voltage);
    setHint(alarmDelay_, QStringLiteral("Jak dlouho musí napětí klesnout pod mez, než se alarm spustí"));
    // A user change is stored first and then refresh redraws texts and enablement; refresh writes
    // the value back only with signals blocked, so this handler does not re-enter.
    connect(voltage_, &QSpinBox::valueChanged, this, [this](int v) {
        values_.set(sw4::Voltage, v);
        refresh();
    });
    connect(alarmDelay_, &QSpinBox::valueChanged, this, [this](int v) {
        values_.set(sw4::AlarmDelay, v);
        refresh();
    });
    vv->addWidget(voltage_);
    vv->addWidget(alarmDelay_);
    grid->addWidget(voltage, 0, 1);

    auto* winkers = group(QStringLiteral("Program č.1 - Auto světla: "), this);
    auto* wv = new QVBoxLayout(winkers);
    wv->addWidget(combo("cbSmerovky_OnOff40", QStringLiteral("Funkce směrovek a světel \"Corner\"")));
    wv->addWidget(combo("cbCornerSpeed40", QStringLiteral("Rychlost náběhu jasu výstupů č.1 a č.2")));
    wv->addWidget(combo("cbVarovneSmerovkyTime40", QStringLiteral("Doba výstražného blikání směrovek")));
    wv->addWidget(combo("cbProdlevaSmerovkyTime40", QStringLiteral("Prodleva před zapnutím směrovek")));
    grid->addWidget(winkers, 1, 1);

    auto* inputs = group(QStringLiteral("Vstupy z přijímače: "), this);
    auto* ig = new QGridLayout(inputs);
    ig->setHorizontalSpacing(16);
    auto* common = new QHBoxLayout;
    common->addWidget(combo("cbNeutral40", QStringLiteral("Šířka pásma neutrální polohy kniplu")));
    common->addWidget(combo("cbCalKnipl40", QStringLiteral("Meze kniplu výchozí nebo nastavené posuvníky")));
    common->addStretch(1);
    ig->addLayout(common, 0, 0, 1, 2);
    // One row per receiver input: caption, control-name tag, the lower and upper threshold fields,
    // and the reverse combo's name.
    struct In {
        const char* title;
        const char* tag;
        int lower, upper;
        const char* reverse;
    };
    // The first column uses tag "40_1" and the second "40_0", matching the reverse combos
    // cbReverse40_1 and cbReverse40_0.
    const In ins[] = {{"VSTUP1 --->", "40_1", sw4::StickLeft1, sw4::StickRight1, "cbReverse40_1"},
                      {"VSTUP2 --->", "40_0", sw4::StickLeft2, sw4::StickRight2, "cbReverse40_0"}};
    for (int i = 0; i < 2; ++i) {
        ig->addWidget(inputTitle(QString::fromLatin1(ins[i].title), inputs), 1, i);
        ig->addWidget(stickInput(QString::fromLatin1(ins[i].tag), ins[i].lower, ins[i].upper), 2, i);
        // The hint number is i + 1, so the columns read as input 1 and input 2 whatever their
        // tags.
        QComboBox* reverse = combo(ins[i].reverse, QStringLiteral("Obrácení smyslu vstupu %1").arg(i + 1));
        reverse->setParent(inputs);
        ig->addWidget(reverse, 3, i, Qt::AlignLeft);
    }
    // The inputs group sits in row 2 across both columns, and row 3 below it takes the spare
    // height.
    grid->addWidget(inputs, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    // Runs last, after every combo refresh finds by name has been created.
    refresh();
}

// The blocker keeps a clamp caused by the lower maximum from writing into values_. refresh then
// shows the stored value within the new range, so a stored 60 appears as 55 under a maximum of 55.
void Switch4ConfigEditor::setVoltageMaximum(int maximum) {
    const QSignalBlocker block(voltage_);
    voltage_->setMaximum(maximum);
    refresh();
}

// Positions are set with signals blocked, then refreshText redraws each field's text through its
// formatter.
void Switch4ConfigEditor::refresh() {
    const Switch4ConfigView view = switch4ConfigView(values_);
    showBound(view.stick);
    showPosition(voltage_, values_.get(sw4::Voltage));
    showPosition(alarmDelay_, values_.get(sw4::AlarmDelay));
    voltage_->refreshText();
    alarmDelay_->refreshText();
    // Both voltage fields follow the single voltageEnabled flag of the view.
    voltage_->setEnabled(view.voltageEnabled);
    alarmDelay_->setEnabled(view.voltageEnabled);
    findChild<QComboBox*>(QStringLiteral("cbSmerovky_OnOff40"))->setEnabled(view.turnSignalModeEnabled);
    findChild<QComboBox*>(QStringLiteral("cbCornerSpeed40"))->setEnabled(view.cornerSpeedEnabled);
    findChild<QComboBox*>(QStringLiteral("cbProdlevaSmerovkyTime40"))
        ->setEnabled(view.turnSignalDelayEnabled);
    findChild<QComboBox*>(QStringLiteral("cbVarovneSmerovkyTime40"))->setEnabled(view.warningBlinkersEnabled);
}

} // namespace tx

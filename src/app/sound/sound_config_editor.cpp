/*
 * Lays out the sound configuration group: combo boxes, four formatted value fields, sixteen loop
 * toggles and two stick inputs, each tied to an index of values_. A user change writes one value
 * into values_ and calls refresh. refresh derives a SoundConfigView from the values, pushes it
 * into positions, enabled and visible states, then hands it to the listener. Combos that affect
 * the definition lists also run the electric-mode gate and emit definitionChanged. The voltage
 * field has its own handler, which can warn and disable the field, and setVoltageMaximum clamps
 * the stored threshold.
 */
#include "app/sound/sound_config_editor.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/hint.h"
#include "app/switch/switch_controls.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch4/switch4_rules.h"

namespace tx {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The minimum-speed field counts downwards: its up arrow lowers the value (shown as "-30 %").
class DescendingValueField : public FormattedValueField {
public:
    using FormattedValueField::FormattedValueField;
    // Negating steps makes the up arrow and the wheel lower the value.
    void stepBy(int steps) override { FormattedValueField::stepBy(-steps); }

protected:
    // Mirrors the inverted stepping: up stays enabled while above the minimum and down while below
    // the maximum, so at the minimum the up arrow greys out.
    StepEnabled stepEnabled() const override {
        StepEnabled e = StepNone;
        if (value() > minimum()) e |= StepUpEnabled;
        if (value() < maximum()) e |= StepDownEnabled;
        return e;
    }
};

// The pictures of cbControl20's items: the stick's rest position in the middle or at the edge.
QIcon neutralIcon(bool edge) {
    // A 16-pixel icon: a rounded slot with a red dot, drawn at y 12.5 for the edge and at the
    // centre (y 8) otherwise.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    g.setBrush(QColor(0xE8, 0xE8, 0xE8));
    g.drawRoundedRect(QRectF(5.5, 0.5, 5, 15), 2, 2);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xC0, 0x20, 0x20));
    g.drawEllipse(QPointF(8, edge ? 12.5 : 8), 3, 3);
    return QIcon(p);
}

} // namespace

SoundConfigEditor::SoundConfigEditor(QWidget* parent) : ConfigEditor(kSoundConfig, snd::Neutral, parent) {
    setObjectName(QStringLiteral("ConfigEditor20"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(QStringLiteral("Konfigurace Halvo: "), this);
    group->setObjectName(QStringLiteral("GroupBox20"));
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);

    // General options and the engine start.
    auto* general = new QVBoxLayout;
    general->addWidget(combo("cbMode20", QString::fromUtf8("Volba režimu generovaného zvuku. Elektromotory "
                                                           "jsou podporovány od verze firmware v2.0")));
    general->addWidget(combo("cbInicializace20", QStringLiteral("Doba inicializace po zapnutí napájení")));
    general->addWidget(combo("cbStateLED20", QStringLiteral("Stavové LED modulu")));
    general->addWidget(combo("cbInicZvuk20", QStringLiteral("Zvuk na konci inicializace")));
    general->addWidget(
        combo("cbFailSafe20", QStringLiteral("Chování modulu při ztrátě signálu z přijímače")));
    general->addWidget(combo("cbStartEngine", QStringLiteral("Start motoru automaticky nebo vysílačem")));
    general->addWidget(
        combo("cbEngineTimeOff20", QStringLiteral("Doba, po které motor ve volnoběhu zhasne")));
    general->addStretch(1);
    grid->addLayout(general, 0, 0);

    // Engine and supply voltage.
    auto* engine = new QVBoxLayout;
    // Each field takes its range entry from kSoundConfigFields and a formatter that turns the
    // stored integer into its shown text.
    maxSpeed_ = new FormattedValueField(
        kSoundConfigFields[snd::MaxSpeed], QStringLiteral("eMaxSpeed20"),
        [](int v) { return qs(maxSpeedText(v)); }, this);
    setHint(maxSpeed_, QStringLiteral("Nejvyšší rychlost přehrávání zvuku motoru"));
    minSpeed_ = new DescendingValueField(
        kSoundConfigFields[snd::MinSpeed], QStringLiteral("eMinSpeed20"),
        [](int v) { return qs(minSpeedText(v)); }, this);
    setHint(minSpeed_, QStringLiteral("Nejnižší rychlost přehrávání zvuku motoru"));
    engine->addWidget(maxSpeed_);
    engine->addWidget(minSpeed_);
    QComboBox* gas = combo("cbTypeOfGas20", QStringLiteral("Průběh zrychlení zvuku motoru"));
    // The dash between the preset and the curve items is a separator the user cannot choose.
    gas->removeItem(kTypeOfGasSeparator);
    gas->insertSeparator(kTypeOfGasSeparator);
    engine->addWidget(gas);
    engine->addWidget(combo("cbRevEngine20",
                            QString::fromUtf8("Výběr pro povolení nebo zakázání akceleračního protůrování "
                                              "rychlým pohybem kniplu v neutrálu. Funkce je podporována od "
                                              "verze firmware v2.1")));
    engine->addSpacing(8);
    engine->addWidget(combo("cbVoltageGuard20", QStringLiteral("Hlídání palubního napětí zvukovým alarmem")));
    voltage_ = new FormattedValueField(
        kSoundConfigFields[snd::Voltage], QStringLiteral("eVoltage20"),
        [](int v) { return qs(soundVoltageText(v)); }, this);
    setHint(voltage_, QStringLiteral("Napětí, pod kterým modul spustí zvukový alarm"));
    engine->addWidget(voltage_);
    engine->addWidget(
        combo("cbAlarmTime20",
              QString::fromUtf8("Výběr položky, která určuje časovou prodlevu mezi jednotlivými "
                                "zvukovými alarmy. Funkce je podporována od verze firmware v2.4")));
    alarmDelay_ = new FormattedValueField(
        kSoundConfigFields[snd::AlarmDelay], QStringLiteral("eAlarmDelay20"),
        [](int v) { return qs(alarmDelayText(v)); }, this);
    // The hint and the preset menu go on the field's inner line edit, found by the same object
    // name; the code relies on that child existing.
    auto* alarmEdit = alarmDelay_->findChild<QLineEdit*>(QStringLiteral("eAlarmDelay20"));
    setHint(alarmEdit, QString::fromUtf8("Maskování rychlých napěťových dějů pro vyvolání ALARMu. "
                                         "Podporování od verze firmware v3.1"));
    // The presets of the alarm delay, offered by the field's context menu.
    alarmEdit->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each preset is labelled in milliseconds and seconds, such as "5000 ms / 5 s" named "N5000".
    // setValue emits valueChanged, so the choice reaches values_ through the connection below.
    for (int ms : {1000, 5000, 10000, 15000, 20000}) {
        auto* a = new QAction(QStringLiteral("%1 ms / %2 s").arg(ms).arg(ms / 1000), alarmEdit);
        a->setObjectName(QStringLiteral("N%1").arg(ms));
        connect(a, &QAction::triggered, this, [this, ms] { alarmDelay_->setValue(ms); });
        alarmEdit->addAction(a);
    }
    engine->addWidget(alarmDelay_);
    engine->addStretch(1);
    grid->addLayout(engine, 0, 1);

    // These three fields write straight into values_; the voltage field goes through udRcs20Change
    // for its limit warning.
    for (auto [field, index] : {std::pair{maxSpeed_, snd::MaxSpeed}, std::pair{minSpeed_, snd::MinSpeed},
                                std::pair{alarmDelay_, snd::AlarmDelay}})
        connect(field, &QSpinBox::valueChanged, this, [this, index](int v) {
            values_.set(index, v);
            refresh();
        });
    connect(voltage_, &QSpinBox::valueChanged, this, &SoundConfigEditor::udRcs20Change);

    // The loop toggles: effect sound k plays in an endless loop.
    loops_ = new QGroupBox(QStringLiteral("SOUNDx.WAV přehrát ve smyčce:"), this);
    loops_->setObjectName(QStringLiteral("GroupBox29"));
    auto* lg = new QGridLayout(loops_);
    lg->setHorizontalSpacing(10);
    // Toggle k drives value snd::Loop1 + k − 1 and sits four to a row; k = 6, for example, lands
    // in row 1, column 1. kLoopToggles must not exceed the 16 slots of loopButtons_.
    for (int k = 1; k <= kLoopToggles; ++k) {
        auto* b = new QRadioButton(QString::number(k), loops_);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(k));
        // Not auto-exclusive, so each radio button toggles on its own like a check box.
        b->setAutoExclusive(false);
        setHint(b, QStringLiteral("SOUND%1.WAV se přehrává ve smyčce").arg(k));
        connect(b, &QRadioButton::clicked, this, [this, k](bool on) {
            values_.set(snd::Loop1 + k - 1, on ? 1 : 0);
            refresh();
        });
        loopButtons_[static_cast<std::size_t>(k - 1)] = b;
        lg->addWidget(b, (k - 1) / 4, (k - 1) % 4);
    }
    auto* selectAll = new QAction(QString::fromUtf8("Vybrat vše"), loops_);
    selectAll->setObjectName(QStringLiteral("Oznaitve1"));
    auto* line = new QAction(loops_);
    line->setSeparator(true);
    auto* clearAll = new QAction(QString::fromUtf8("Zrušit výběr"), loops_);
    clearAll->setObjectName(QStringLiteral("Zruitve1"));
    // These actions form the group box's context menu; refresh decides from view.loopMenu whether
    // it is offered.
    loops_->addActions({selectAll, line, clearAll});
    connect(selectAll, &QAction::triggered, this, &SoundConfigEditor::Oznaitve1Click);
    connect(clearAll, &QAction::triggered, this, &SoundConfigEditor::Zruitve1Click);
    grid->addWidget(loops_, 0, 2, Qt::AlignTop);

    // Both receiver inputs.
    auto* inputs = new QGroupBox(QStringLiteral("Vstupy z přijímače: "), this);
    auto* ig = new QGridLayout(inputs);
    ig->setHorizontalSpacing(16);
    auto* common = new QHBoxLayout;
    common->addWidget(combo("cbNeutral20", QStringLiteral("Šířka pásma neutrální polohy kniplu")));
    common->addWidget(combo("cbCalKnipl20", QStringLiteral("Meze kniplu výchozí nebo nastavené posuvníky")));
    common->addStretch(1);
    ig->addLayout(common, 0, 0, 1, 2);
    // Input 1: cbZapVyp20_A takes cbControl20's place while the input plays effects ("Pouze efekty").
    QComboBox* control = combo("cbControl20", QStringLiteral("Výchozí poloha ovládacího prvku vstupu 1"));
    // Item 1 gets the edge picture; every other item gets the centred one.
    for (int i = 0; i < control->count(); ++i) control->setItemIcon(i, neutralIcon(i == 1));
    auto* mode1 = new QHBoxLayout;
    mode1->addWidget(control);
    mode1->addWidget(combo("cbZapVyp20_A", QStringLiteral("Způsob spínání efektů vstupem 1")));
    mode1->addStretch(1);
    auto* mode2 = new QHBoxLayout;
    mode2->addWidget(combo("cbZapVyp20_B", QStringLiteral("Způsob spínání efektů vstupem 2")));
    mode2->addStretch(1);
    // For each input: its title, the tag passed to stickInput, the two value indices, the reverse
    // combo's name, the suffix for its scale-label names and its mode row.
    struct In {
        const char* title;
        const char* tag;
        int lower, upper;
        const char* reverse;
        const char* scale;
        QHBoxLayout* mode;
    };
    const In ins[] = {
        {"VSTUP1 --->", "20_1", snd::StickLeft1, snd::StickRight1, "cbReverse20_1", "in1", mode1},
        {"VSTUP2 --->", "20_0", snd::StickLeft2, snd::StickRight2, "cbReverse20_0", "in2", mode2}};
    for (int i = 0; i < 2; ++i) {
        ig->addWidget(boldLabel(QString::fromLatin1(ins[i].title), inputs), 1, i);
        ig->addLayout(ins[i].mode, 2, i);
        StickInput* stick = stickInput(QString::fromLatin1(ins[i].tag), ins[i].lower, ins[i].upper);
        // Scale labels ending in " us" are renamed after their first word and the input's suffix,
        // so "1500 us" on input 1 becomes "lbl20_1500in1", the name refresh looks for.
        for (QLabel* l : stick->findChildren<QLabel*>())
            if (l->text().endsWith(QStringLiteral(" us")))
                l->setObjectName(
                    QStringLiteral("lbl20_%1%2")
                        .arg(l->text().section(QLatin1Char(' '), 0, 0), QLatin1String(ins[i].scale)));
        ig->addWidget(stick, 3, i);
        QComboBox* reverse = combo(ins[i].reverse, QStringLiteral("Obrácení smyslu vstupu %1").arg(i + 1));
        ig->addWidget(reverse, 4, i, Qt::AlignLeft);
    }
    grid->addWidget(inputs, 1, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    for (QComboBox* box : findChildren<QComboBox*>()) box->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // Settings the "Definice zvuku" lists depend on; a change by the user marks that sub-page. Each
    // also checks the mode against the module's versions: an electric mode set before the page knew
    // them (settings file, a write) is refused at the next such change.
    for (const char* name : {"cbMode20", "cbStartEngine", "cbRevEngine20", "cbZapVyp20_A", "cbZapVyp20_B"}) {
        // Each of these combos is assumed to exist.
        auto* box = findChild<QComboBox*>(QLatin1String(name));
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            applyModeGate();
            emit definitionChanged();
        });
    }
    refresh();
}

void SoundConfigEditor::applyModeGate() {
    // Without a versions source the gate does nothing.
    if (!versions_) return;
    const auto [hw, fw] = versions_();
    // A refusal warns, replaces the mode with the one the gate returns and refreshes the controls.
    if (auto refusal = electricModeGate(hw, fw, values_.get(snd::Mode))) {
        warn(qs(refusal->warning));
        values_.set(snd::Mode, refusal->mode);
        refresh();
    }
}

void SoundConfigEditor::valuesReplaced() {
    applyModeGate();
    refresh();
}

void SoundConfigEditor::udRcs20Change(int tenths) {
    // The earlier threshold is read before refresh overwrites lastShownVoltage_ with the new one.
    const int previous = lastShownVoltage_;
    values_.set(snd::Voltage, tenths);
    refresh();
    if (auto text = voltageLimitWarning(previous, tenths)) {
        // The field rests while the warning is up, so the wheel cannot run past it meanwhile.
        voltage_->setEnabled(false);
        warn(qs(*text));
        // The second refresh sets the field's enabled state back from the view.
        refresh();
    }
}

void SoundConfigEditor::setVoltageMaximum(int maximum) {
    {
        // The blocker keeps a clamp caused by setMaximum from reaching udRcs20Change, so lowering
        // the limit raises no warning. The stored value is clamped below instead: a maximum of 55
        // turns a stored 60 into 55.
        const QSignalBlocker block(voltage_);
        voltage_->setMaximum(maximum);
    }
    if (values_.get(snd::Voltage) > maximum) values_.set(snd::Voltage, maximum);
    refresh();
}

void SoundConfigEditor::Oznaitve1Click() {
    // setEnabledLoops receives the current view alongside values_, then refresh shows the new
    // toggle states.
    setEnabledLoops(values_, soundConfigView(values_), true);
    refresh();
}

void SoundConfigEditor::Zruitve1Click() {
    setEnabledLoops(values_, soundConfigView(values_), false);
    refresh();
}

void SoundConfigEditor::refresh() {
    const SoundConfigView view = soundConfigView(values_);
    showBound(std::vector<StickView>{view.stick1, view.stick2});
    for (int i = 0; i < 3; ++i) {
        // These are the three scale-label values used when the labels were named in the
        // constructor.
        static const char* const scale[] = {"800", "1500", "2200"};
        if (auto* l = findChild<QLabel*>(QStringLiteral("lbl20_%1in1").arg(QLatin1String(scale[i]))))
            l->setEnabled(view.scale1Enabled);
        if (auto* l = findChild<QLabel*>(QStringLiteral("lbl20_%1in2").arg(QLatin1String(scale[i]))))
            l->setEnabled(view.scale2Enabled);
    }
    const std::pair<FormattedValueField*, int> fields[] = {{maxSpeed_, snd::MaxSpeed},
                                                           {minSpeed_, snd::MinSpeed},
                                                           {voltage_, snd::Voltage},
                                                           {alarmDelay_, snd::AlarmDelay}};
    for (auto [field, index] : fields) {
        showPosition(field, values_.get(index));
        field->refreshText();
    }
    // Recorded after showPosition, so it matches what the voltage field now shows.
    lastShownVoltage_ = voltage_->value();
    maxSpeed_->setEnabled(view.engineEnabled);
    minSpeed_->setEnabled(view.engineEnabled);
    voltage_->setEnabled(view.voltageEnabled);
    alarmDelay_->setEnabled(view.voltageEnabled);
    auto box = [this](const char* name) { return findChild<QComboBox*>(QLatin1String(name)); };
    box("cbStartEngine")->setEnabled(view.startEngineEnabled);
    box("cbTypeOfGas20")->setEnabled(view.engineEnabled);
    box("cbRevEngine20")->setEnabled(view.engineEnabled);
    box("cbEngineTimeOff20")->setEnabled(view.engineTimeOffEnabled);
    box("cbAlarmTime20")->setEnabled(view.voltageEnabled);
    box("cbControl20")->setVisible(view.controlVisible);
    box("cbZapVyp20_A")->setVisible(view.onOffAVisible);
    box("cbZapVyp20_B")->setEnabled(view.onOffBEnabled);
    for (std::size_t k = 0; k < loopButtons_.size(); ++k) {
        QRadioButton* b = loopButtons_[k];
        // The toggles' signals are blocked while their checked state is set from values_.
        const QSignalBlocker block(b);
        b->setChecked(values_.get(snd::Loop1 + static_cast<int>(k)) == 1);
        b->setVisible(view.loopVisible[k]);
        b->setEnabled(view.loopEnabled[k]);
    }
    loops_->setContextMenuPolicy(view.loopMenu ? Qt::ActionsContextMenu : Qt::NoContextMenu);
    // The listener runs last, so it sees the state every control has already been given.
    if (listener_) listener_(view);
}

} // namespace tx

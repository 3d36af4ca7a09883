/*
 * Edits a switch program: a grid of check boxes with one per output and step, plus duration,
 * start/stop mode, single-loop or brightness settings, effects and a timed preview. The build*
 * methods create the widgets. Each widget's signal writes straight into values_ and then calls the
 * handler of the same name. refresh pushes values_ and what the generation's rules derive from it
 * back into the widgets with their signals blocked, so redisplaying never writes back. timer_
 * drives preview_, and each tick moves the cursor and the LEDs and emits previewStepped. Branches
 * on g_.page (30, 40, 50) decide which controls exist, so members such as sim_, pwm_ and oneLoop_
 * may stay null.
 */
#include "app/switch/program_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "app/hint.h"
#include "app/led_indicator.h"
#include "app/switch/switch_controls.h"
#include "core/modules/switch3/switch3_rules.h"
#include "core/modules/switch4/switch4_rules.h"
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch_common/program_rules.h"
#include "core/modules/switch_common/switch_generation.h"

namespace tx {

// The effects selector: the drop-down and close-up of its list are the moments its placeholder
// goes and comes back.
class EffectsComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Either callback may be empty, in which case only the base behaviour runs.
    std::function<void()> droppedDown, closedUp;

    // The callback runs before the list opens, so the list it shows already reflects any change
    // the callback makes to the items.
    void showPopup() override {
        if (droppedDown) droppedDown();
        QComboBox::showPopup();
    }
    // The callback runs after the list has closed, so the selection it reads is the one the user
    // left.
    void hidePopup() override {
        QComboBox::hidePopup();
        if (closedUp) closedUp();
    }
};

namespace {

// Step duration and start/stop mode are addressed by these fixed indices on every page, whereas
// the single-loop field is looked up by name.
constexpr int kStepField = 0, kModeField = 1; // every program table starts with these two

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QColor qcolor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Every whole-grid and file button gets the same minimum height and a hint.
QPushButton* toolButton(const QString& name, const QString& text, const QString& hint, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setMinimumHeight(26);
    setHint(b, hint);
    return b;
}

} // namespace

ProgramEditor::ProgramEditor(const SwitchGeneration& generation, QWidget* parent)
    : QWidget(parent), g_(generation), values_(generation.program),
      effects_(makeEffectsCombo(generation.effects())) {
    setObjectName(n("ProgramEditor"));
    // The single-loop field has to be known before buildSettings, which creates that combo only
    // when the index is 0 or more.
    oneLoopField_ = field("cbOneLoop");

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(buildGrid());
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(buildSettings(), 3);
    row->addWidget(buildPreview(), 2);
    v->addLayout(row);
    v->addWidget(buildTools());
    v->addStretch(1);

    timer_.setObjectName(n("Timer"));
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, &ProgramEditor::TimerTimer);
    // The 50 ms interval only holds until refresh below sets the interval to the program's step
    // duration.
    timer_.start();
    // refresh reads every widget that the build* calls created, so it must come after them.
    refresh();
}

QString ProgramEditor::n(const char* prefix) const {
    // The page number is appended to the name, so "Timer" becomes "Timer40" on page 40.
    return QString::fromLatin1(prefix) + QString::number(g_.page);
}

int ProgramEditor::field(const char* control) const {
    // The control names in the field table carry the page number, for example "cbOneLoop30".
    const std::string name = control + std::to_string(g_.page);
    return fieldIndex(g_.program.block.fields, name);
}

QWidget* ProgramEditor::buildGrid() {
    const int outputs = g_.program.outputs;
    auto* outer = new QGroupBox(QStringLiteral("Program: výstupy × kroky časové osy"), this);
    auto* ov = new QVBoxLayout(outer);
    ov->setContentsMargins(8, 8, 8, 8);
    // The grid sits on a white sheet, so the shaded panels of outputs 1 and 2 stand out from it.
    auto* box = new QFrame(outer);
    box->setObjectName(n("GridSheet"));
    box->setFrameShape(QFrame::StyledPanel);
    box->setAutoFillBackground(true);
    QPalette sheet = box->palette();
    sheet.setColor(QPalette::Window, Qt::white);
    box->setPalette(sheet);
    ov->addWidget(box);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(3);
    grid->setContentsMargins(8, 6, 8, 8);
    // Column 0 holds the output labels, columns kFirstCol onward hold one column per step, and the
    // section labels sit in the column after the last step. Rows 0 and 1 hold the time marks and
    // the cursor.
    constexpr int kFirstCol = 1, kSectionCol = kFirstCol + kProgramSteps, kFirstRow = 2;

    for (int m = 0; m < 4; ++m) {
        auto* mark = new QLabel(box);
        mark->setObjectName(QStringLiteral("lblTime%1_%2").arg(g_.page).arg(m + 1));
        mark->setAlignment(Qt::AlignCenter);
        QFont f = mark->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        mark->setFont(f);
        // Each of the four marks spans five step columns, which covers step columns 1 to 20.
        grid->addWidget(mark, 0, kFirstCol + 5 * m, 1, 5);
        marks_ << mark;
    }
    cursor_ = new QSlider(Qt::Horizontal, box);
    cursor_->setObjectName(n("TrackBar"));
    cursor_->setRange(0, kProgramSteps - 1);
    cursor_->setTickPosition(QSlider::TicksBelow);
    cursor_->setTickInterval(1);
    cursor_->setFocusPolicy(Qt::NoFocus);
    // The cursor only shows the preview's position; the timer moves it, and mouse and keyboard
    // cannot.
    cursor_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setHint(
        cursor_,
        QStringLiteral("Časová základna Orvake v%1.0. Periodicky se opakující smyčka.").arg(g_.page / 10));
    grid->addWidget(cursor_, 1, kFirstCol, 1, kProgramSteps);

    // Generation 4 shades the cells of outputs 1 and 2 while their brightness is regulated: one
    // panel per output and half of the loop, behind the check boxes.
    if (g_.page == 40) {
        int number = 1;
        for (int out = 0; out < 2; ++out)
            for (int half = 0; half < 2; ++half) {
                auto* panel = new QWidget(box);
                panel->setObjectName(QStringLiteral("Panel%1").arg(number++));
                panel->setAutoFillBackground(true);
                // The panels are added before the check boxes in the same cells, so they lie
                // behind them. Each panel covers ten step columns of output 1 or 2.
                grid->addWidget(panel, kFirstRow + out, kFirstCol + 10 * half, 1, 10);
                panels_ << panel;
            }
    }

    cells_.resize(static_cast<std::size_t>(g_.program.cellCount()));
    for (int out = 1; out <= outputs; ++out) {
        auto* label = new QLabel(QStringLiteral("Výstup %1:").arg(out), box);
        label->setObjectName(QStringLiteral("lblVystup%1_%2").arg(g_.page).arg(out));
        grid->addWidget(label, kFirstRow + out - 1, 0);
        for (int step = 1; step <= kProgramSteps; ++step) {
            // Cells are numbered from 1, step by step: with 8 outputs, output 2 in step 3 is cell
            // 8·2+2 = 18, stored at cells_[17]. refresh relies on this same order when it reads
            // values_.cells().
            const int c = outputs * (step - 1) + out;
            auto* cell = new QCheckBox(box);
            cell->setObjectName(QStringLiteral("CheckBox%1_%2").arg(g_.page).arg(c));
            setHint(cell, QStringLiteral("Výstup %1 v kroku %2: zaškrtnuto = svítí").arg(out).arg(step));
            grid->addWidget(cell, kFirstRow + out - 1, kFirstCol + step - 1, Qt::AlignCenter);
            // A click writes only the cell's value; refresh blocks these signals when it loads
            // values.
            connect(cell, &QCheckBox::toggled, this, [this, c](bool on) { values_.setCell(c, on); });
            cells_[static_cast<std::size_t>(c - 1)] = cell;
        }
    }
    // Section labels: beside every two outputs on generation 4, beside outputs 1–2 and 3–4 on 3.
    const int sections = g_.page == 40 ? 4 : g_.page == 30 ? 2 : 0;
    static const char* names40[] = {"lbSekce12", "lbSekce34", "lbSekce56", "lbSekce78"};
    for (int s = 0; s < sections; ++s) {
        auto* l = new QLabel(box);
        l->setObjectName(g_.page == 40 ? QString::fromLatin1(names40[s])
                                       : QStringLiteral("lbSekce%1_%2").arg(s + 1).arg(g_.page));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(60);
        setHint(l, QStringLiteral("Sekce, kterou vysílač ovládá samostatně"));
        // Each section label spans two output rows, so section s sits beside outputs 2s+1 and
        // 2s+2.
        grid->addWidget(l, kFirstRow + 2 * s, kSectionCol, 2, 1);
        sections_ << l;
    }
    grid->setColumnMinimumWidth(kSectionCol, 8);
    grid->setColumnStretch(kSectionCol, 0);
    for (int step = 0; step < kProgramSteps; ++step) {
        grid->setColumnMinimumWidth(kFirstCol + step, 24);
        grid->setColumnStretch(kFirstCol + step, 1);
    }
    grid->setColumnMinimumWidth(0, 70);
    // Pages with more than four outputs get 24 px rows instead of 30 px so that the grid stays
    // compact.
    for (int out = 0; out < outputs; ++out) grid->setRowMinimumHeight(kFirstRow + out, outputs > 4 ? 24 : 30);
    return outer;
}

QWidget* ProgramEditor::buildSettings() {
    const auto& fields = g_.program.block.fields;
    auto* box = new QGroupBox(QStringLiteral("Průběh programu: "), this);
    auto* form = new QGridLayout(box);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    int row = 0;

    duration_ = new FormattedValueField(
        fields[kStepField], n("eCasovaOsa"), [](int d) { return qs(stepDurationTexts(d).field); }, box);
    setHint(duration_, QStringLiteral("Doba trvání jednoho kroku (sloupce) programu"));
    connect(duration_, &QSpinBox::valueChanged, this, [this](int d) {
        // The value is stored before the handler runs, because refresh reads it back from values_.
        values_.fields.set(kStepField, d);
        eCasovaOsaChange();
    });
    form->addWidget(duration_, row++, 0, 1, 2);

    zapVyp_ = makeFieldCombo(fields[kModeField],
                             QStringLiteral("Způsob spouštění a zastavení programu vysílačem"), box);
    connect(zapVyp_, &QComboBox::currentIndexChanged, this, [this](int i) {
        values_.fields.set(kModeField, i);
        // A change from this combo counts as the user's, so cbZapVypChange may pass the mode's
        // hint to inform_.
        cbZapVypChange(true);
    });
    form->addWidget(zapVyp_, row++, 0, 1, 2);

    if (oneLoopField_ >= 0) {
        oneLoop_ = makeFieldCombo(fields[static_cast<std::size_t>(oneLoopField_)],
                                  QStringLiteral("Free: program běží stále dokola, 1x: výstupy proběhnou "
                                                 "programem jednou"),
                                  box);
        connect(oneLoop_, &QComboBox::currentIndexChanged, this, [this](int i) {
            values_.fields.set(oneLoopField_, i);
            cbOneLoopChange();
        });
        form->addWidget(new QLabel(QStringLiteral("Opakování programu:"), box), row, 0);
        form->addWidget(oneLoop_, row++, 1);
    }
    if (g_.page == 40) {
        pwm_ = makeFieldCombo(fields[sw4::Pwm], QStringLiteral("Regulace jasu výstupů č.1 a č.2"), box);
        connect(pwm_, &QComboBox::currentIndexChanged, this, [this](int i) {
            values_.fields.set(sw4::Pwm, i);
            cbPWMChange();
        });
        form->addWidget(pwm_, row++, 0, 1, 2);
        auto limit = [&](int index, const char* edit) {
            auto* f = new FormattedValueField(fields[static_cast<std::size_t>(index)],
                                              QString::fromLatin1(edit), {}, box);
            connect(f, &QSpinBox::valueChanged, this, [this, index](int value) {
                values_.fields.set(index, value);
                // Changing one limit moves the other limit's allowed range, which refresh
                // recomputes.
                refresh(); // eMinPWMChange / eMaxPWMChange: texts and the other limit's bound
            });
            return f;
        };
        pwmMin_ = limit(sw4::PwmMin, "eMinPWM");
        pwmMax_ = limit(sw4::PwmMax, "eMaxPWM");
        setHint(pwmMin_, QStringLiteral("Dolní mez jasu při regulaci vysílačem"));
        setHint(pwmMax_, QStringLiteral("Horní mez jasu při regulaci vysílačem"));
        form->addWidget(pwmMin_, row, 0);
        form->addWidget(pwmMax_, row++, 1);
    }
    form->setColumnStretch(0, 1);
    form->setColumnStretch(1, 1);
    // The row after the last used one takes the spare height, which keeps the controls packed at
    // the top.
    form->setRowStretch(row, 1);
    return box;
}

QWidget* ProgramEditor::buildPreview() {
    auto* box = new QGroupBox(QStringLiteral("Reakce Orvake na aktuálně nastavené předvolby: "), this);
    auto* v = new QVBoxLayout(box);
    auto* lamps = new QGridLayout;
    lamps->setHorizontalSpacing(6);
    lamps->setVerticalSpacing(2);
    for (int out = 1; out <= g_.program.outputs; ++out) {
        auto* led = new LedIndicator(box, qcolor(kLedBlue));
        led->setObjectName(QStringLiteral("Led%1_%2").arg(g_.page).arg(out));
        led->setFixedSize(28, 28);
        setHint(led, QStringLiteral("Výstup č.%1").arg(out));
        auto* number = new QLabel(QString::number(out), box);
        number->setAlignment(Qt::AlignCenter);
        lamps->addWidget(led, 0, out - 1, Qt::AlignCenter);
        lamps->addWidget(number, 1, out - 1, Qt::AlignCenter);
        // leds_ follows output order, so leds_[0] and leds_[1] are outputs 1 and 2, which
        // showLedColours colours.
        leds_.push_back(led);
    }
    auto* lampRow = new QHBoxLayout;
    lampRow->addStretch(1);
    lampRow->addLayout(lamps);
    lampRow->addStretch(1);
    v->addLayout(lampRow);
    if (g_.page == 40) {
        sim_ = new QSlider(Qt::Horizontal, box);
        sim_->setObjectName(QStringLiteral("tbSim"));
        sim_->setRange(0, kStickSimulatorMax);
        sim_->setTickPosition(QSlider::TicksBelow);
        sim_->setTickInterval(20);
        setHint(sim_, QStringLiteral("Simulátor kniplu vysílače pro regulaci jasu výstupů č.1 a č.2."));
        // Moving the simulator only recolours the LEDs; it does not change values_.
        connect(sim_, &QSlider::valueChanged, this, [this] { tbSimChange(); });
        auto* simRow = new QHBoxLayout;
        simRow->addWidget(new QLabel(QStringLiteral("Knipl:"), box));
        simRow->addWidget(sim_, 1);
        v->addLayout(simRow);
    }
    v->addStretch(1);
    // Generations 3 and 4 can show the preview on pictures of models.
    if (g_.page != 50) {
        auto* show = new QPushButton(QStringLiteral("Spustit ukázku simulace na modelu >>>"), box);
        show->setObjectName(n("btnShowModelView"));
        show->setMinimumHeight(26);
        setHint(show, QStringLiteral("Otevře okno s náhledem na aktuálně nastavenou simulaci LED v modelu."));
        connect(show, &QPushButton::clicked, this, &ProgramEditor::modelViewRequested);
        v->addWidget(show);
    }
    return box;
}

QWidget* ProgramEditor::buildTools() {
    auto* box = new QGroupBox(QStringLiteral("Úpravy programu: "), this);
    auto* h = new QHBoxLayout(box);
    h->setSpacing(6);
    effectsBox_ = new EffectsComboBox(box);
    effectsBox_->setObjectName(n("cbVolbaRezimu"));
    effectsBox_->setMinimumWidth(210);
    effectsBox_->setMaxVisibleItems(16);
    setHint(effectsBox_, QStringLiteral("Vyplní program jedním z předvolených efektů"));
    effectsBox_->droppedDown = [this] { cbVolbaRezimuDropDown(); };
    effectsBox_->closedUp = [this] { cbVolbaRezimuCloseUp(); };
    // activated fires only on a user's choice, not when showEffects sets the index from code.
    connect(effectsBox_, &QComboBox::activated, this, [this](int) { cbVolbaRezimuChange(); });
    h->addWidget(effectsBox_, 1);

    struct Whole {
        const char* name;
        const char* text;
        const char* hint;
        int tag;
    };
    // Each tag is passed on to applyGridTag, which decides what happens to the grid; the hints
    // describe clear, fill and invert.
    const Whole buttons[] = {
        {"btnUnselectAll", "Vše vypnout", "Zruší zaškrtnutí všech políček programu", 0},
        {"btnSelectAll", "Vše zapnout", "Zaškrtne všechna políčka programu", 1},
        {"btnReverseSelect", "Invertovat", "Obrátí stav každého políčka programu", 3},
    };
    for (const Whole& w : buttons) {
        auto* b = toolButton(n(w.name), QString::fromUtf8(w.text), QString::fromUtf8(w.hint), box);
        const int tag = w.tag;
        connect(b, &QPushButton::clicked, this, [this, tag] { BitBtnCheckBoxClick(tag); });
        h->addWidget(b);
    }
    h->addSpacing(12);
    save_ = toolButton(n("btnSaveFile"), QStringLiteral("Uložit…"),
                       QStringLiteral("Uložit nastavení předvoleb do souboru."), box);
    open_ = toolButton(n("btnOpenFile"), QStringLiteral("Otevřít…"),
                       QStringLiteral("Otevřít nastavení předvoleb ze souboru."), box);
    // No handlers are connected here; the owner reaches the file buttons through saveButton and
    // openButton.
    h->addWidget(save_);
    h->addWidget(open_);
    return box;
}

void ProgramEditor::refresh() {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // The blocker keeps setChecked from calling values_.setCell while the grid is being
        // loaded.
        const QSignalBlocker block(cells_[i]);
        cells_[i]->setChecked(values_.cells()[i]);
    }
    const int duration = values_.fields.get(kStepField);
    const int mode = values_.fields.get(kModeField);
    showPosition(duration_, duration);
    duration_->refreshText();
    showComboIndex(zapVyp_, mode);
    // The step duration doubles as the preview timer's interval in milliseconds.
    timer_.setInterval(duration);

    StepDurationTexts texts;
    SectionLabels sections{false, {}};
    if (g_.page == 40) {
        const Switch4ProgramView view = switch4ProgramView(values_);
        texts = view.duration;
        sections = view.sections;
        showComboIndex(pwm_, values_.fields.get(sw4::Pwm));
        for (FormattedValueField* f : {pwmMin_, pwmMax_}) {
            // setRange can clamp the current value; with signals blocked the clamp does not reach
            // values_, and setValue then shows the stored value within the new range.
            const QSignalBlocker block(f);
            if (f == pwmMin_)
                f->setRange(0, view.pwmMinMaximum);
            else
                f->setRange(view.pwmMaxMinimum, 100);
            f->setValue(values_.fields.get(f == pwmMin_ ? sw4::PwmMin : sw4::PwmMax));
            f->setEnabled(view.brightness.limitsEnabled);
        }
        const QString minText = qs(view.minPwmText), maxText = qs(view.maxPwmText);
        // Each limit field shows one fixed text computed by the view, whatever its number.
        pwmMin_->setFormatter([minText](int) { return minText; });
        pwmMax_->setFormatter([maxText](int) { return maxText; });
        pwmMin_->refreshText();
        pwmMax_->refreshText();
        sim_->setEnabled(view.brightness.limitsEnabled);
        for (QWidget* p : panels_) {
            QPalette pal = p->palette();
            // The shaded grey marks outputs 1 and 2 while brightness regulation is on; otherwise
            // the panels are plain white like the sheet.
            const int grey = view.brightness.panelsShaded ? kShadedPanelGrey : 255;
            pal.setColor(QPalette::Window, QColor(grey, grey, grey));
            p->setPalette(pal);
        }
    } else if (g_.page == 30) {
        const Switch3ProgramView view = switch3ProgramView(values_);
        texts = view.duration;
        sections = view.sections;
        showComboIndex(oneLoop_, view.oneLoop.value);
        oneLoop_->setEnabled(view.oneLoop.enabled);
    } else {
        texts = stepDurationTexts(duration);
        // Pages other than 30 and 40 show the stored single-loop value directly, with no rule
        // deciding whether it is enabled.
        showComboIndex(oneLoop_, values_.fields.get(oneLoopField_));
    }
    for (int m = 0; m < marks_.size(); ++m) marks_[m]->setText(qs(texts.marks[static_cast<std::size_t>(m)]));
    for (int s = 0; s < sections_.size(); ++s) {
        sections_[s]->setEnabled(sections.enabled);
        // Labels beyond the texts the rules supply keep their previous text.
        if (static_cast<std::size_t>(s) < sections.texts.size())
            sections_[s]->setText(qs(sections.texts[static_cast<std::size_t>(s)]));
    }
    showEffects();
}

void ProgramEditor::eCasovaOsaChange() {
    // The field's text, the time labels above the grid and the preview's interval follow the
    // duration; refresh() derives all three.
    refresh();
}

void ProgramEditor::valuesReplaced() {
    // Brightness is handled first, then the single loop restarts or stops the preview, and the
    // mode change ends with a refresh; none of these passes a hint to inform_.
    if (g_.page == 40) cbPWMChange();
    if (oneLoopField_ >= 0) cbOneLoopChange();
    cbZapVypChange(false);
}

void ProgramEditor::cbZapVypChange(bool byUser) {
    const int mode = values_.fields.get(kModeField);
    // The hint is shown only for a user's change, only if inform_ is set, and only when the rules
    // return one for the mode.
    if (byUser && inform_)
        if (auto hint = startStopHint(mode)) inform_(qs(*hint));
    // Generation 3 offers the single loop only while the sections run independently; otherwise
    // the program loops freely and the preview runs.
    if (g_.page == 30 && !switch3ProgramView(values_).oneLoop.enabled) {
        // Forcing the field to 0 means free looping, so the preview is restarted and its timer
        // resumed if a single loop had stopped it.
        values_.fields.set(oneLoopField_, 0);
        preview_.start();
        if (!timer_.isActive()) timer_.start();
    }
    refresh();
}

void ProgramEditor::cbPWMChange() {
    const BrightnessView view = brightnessView(values_.fields.get(sw4::Pwm));
    if (view.simulatorPosition) {
        // Signals are blocked so the slider does not call tbSimChange before refresh; the explicit
        // call below then uses the new position.
        const QSignalBlocker block(sim_);
        sim_->setValue(*view.simulatorPosition);
    }
    // Resetting to plain blue happens before tbSimChange, which receives these colours as the
    // previous ones.
    if (view.ledsPlainBlue) colours_ = {kLedBlue, kLedBlue};
    refresh();
    tbSimChange();
}

void ProgramEditor::tbSimChange() {
    // Only page 40 creates the simulator, so on other pages this does nothing.
    if (!sim_) return;
    colours_ = stickBrightness(values_.fields.get(sw4::Pwm), sim_->value(), colours_);
    showLedColours();
}

void ProgramEditor::showLedColours() {
    if (g_.page != 40) return;
    leds_[0]->setLitColor(qcolor(colours_.first));
    leds_[1]->setLitColor(qcolor(colours_.second));
}

void ProgramEditor::cbOneLoopChange() {
    // The preview decides from the new value whether it keeps running, and the QTimer is started
    // or stopped to match.
    preview_.oneLoopChanged(values_.fields.get(oneLoopField_));
    if (preview_.running()) {
        if (!timer_.isActive()) timer_.start();
    } else {
        timer_.stop();
    }
    // The cursor follows the preview's step at once, even when the timer stops.
    cursor_->setValue(preview_.step());
    refresh();
}

void ProgramEditor::BitBtnCheckBoxClick(int tag) {
    // The caption is reset and the effects selector shows its placeholder, since the grid no
    // longer matches a file or an effect.
    emit captionReset();
    showEffectsPlaceholder(effects_);
    // The grid is changed on a copy and written back whole, then refresh updates the check boxes.
    std::vector<bool> cells = values_.cells();
    applyGridTag(cells, tag);
    values_.setCells(cells);
    refresh();
}

void ProgramEditor::showEffects() {
    const QSignalBlocker block(effectsBox_);
    QStringList items;
    for (const std::string& item : effects_.items) items << qs(item);
    // The list is rebuilt only when its texts differ, so refreshes leave an unchanged list in
    // place; the index is then set with signals blocked.
    bool same = effectsBox_->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = effectsBox_->itemText(i) == items[i];
    if (!same) {
        effectsBox_->clear();
        effectsBox_->addItems(items);
    }
    effectsBox_->setCurrentIndex(effects_.index);
}

void ProgramEditor::cbVolbaRezimuDropDown() {
    // The selection is read from the widget before the rules change effects_, because they may
    // replace the items.
    effects_.index = effectsBox_->currentIndex();
    effectsDropDown(effects_);
    showEffects();
}

void ProgramEditor::cbVolbaRezimuCloseUp() {
    effects_.index = effectsBox_->currentIndex();
    effectsCloseUp(effects_);
    showEffects();
}

void ProgramEditor::cbVolbaRezimuChange() {
    effects_.index = effectsBox_->currentIndex();
    const std::optional<EffectResult> effect = applyEffect(g_.effects(), effects_.text(), g_.program.outputs);
    // When the rules return no effect, nothing changes and the caption stays.
    if (!effect) return;
    emit captionReset();
    applyEffectResult(*effect, values_);
    // The effect brings its own start/stop mode; what depends on the mode (the single loop of
    // generation 3) follows it as after any other change of the mode, without the user's hint.
    cbZapVypChange(false);
}

void ProgramEditor::effectsAfterFileSave() {
    // The rules update the selector's state after a save, and showEffects redisplays it.
    effectsAfterSave(effects_);
    showEffects();
}

void ProgramEditor::effectsAfterFileOpen() {
    effectsAfterOpen(effects_);
    showEffects();
}

void ProgramEditor::TimerTimer() {
    // Single loop counts only where the page has the field and it holds 1; every other value loops
    // freely.
    const bool oneLoop = oneLoopField_ >= 0 && values_.fields.get(oneLoopField_) == 1;
    preview_.tick(oneLoop);
    // Once the preview stops, the timer stops too, and only cbOneLoopChange or cbZapVypChange
    // starts it again.
    if (!preview_.running()) timer_.stop();
    cursor_->setValue(preview_.step());
    if (g_.page == 40) {
        // On page 40 the rules may give brightness colours for this step; when they return none,
        // the previous colours stay.
        if (auto c = autoBrightness(values_.fields.get(sw4::Pwm), preview_.step())) {
            colours_ = *c;
            showLedColours();
        }
    }
    const std::vector<bool> on = previewLeds(values_, preview_.step());
    QList<bool> states;
    for (std::size_t j = 0; j < on.size(); ++j) {
        // previewLeds gives one on/off state per output, which lights the matching LED and is also
        // collected for the signal.
        leds_[j]->setOn(on[j]);
        states << on[j];
    }
    // dimmed is true only on page 40 with brightness regulation set to something other than 0.
    emit previewStepped(preview_.step(), states, g_.page == 40 && values_.fields.get(sw4::Pwm) != 0);
}

} // namespace tx

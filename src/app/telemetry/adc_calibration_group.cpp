/*
 * Builds the telemetry Service page's ADC group and keeps its calibration state. The page feeds it
 * live readings through showReading(). The calibration texts live in fields_, together with the
 * chosen input (input_) and the multiplier. Every handler first changes that state through the
 * core calibration functions, then calls refresh() to copy it back into the widgets. The put and
 * take buttons move a calibration between fields_ and the memory grid's image. On success the put
 * path redraws the grid. A problem goes to the warn_ callback instead.
 */
#include "app/telemetry/adc_calibration_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/hint.h"
#include "app/service_grid.h"

namespace tx {

namespace {

// The length is passed explicitly, so the view need not be null-terminated.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Creates a named push button with its hint. It does not connect it; callers wire the click.
QPushButton* button(const QString& name, const QString& text, const QString& hint, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    setHint(b, hint);
    return b;
}

} // namespace

// Editable fields are connected to textEdited, which Qt emits only for user edits, not for
// setText(). So refresh() writing into them never re-enters eADCxChange(). Read-only live fields
// get no connection.
QLineEdit* AdcCalibrationGroup::field(const QString& name, const QString& text, bool readOnly) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    e->setMaximumWidth(110);
    if (!readOnly) connect(e, &QLineEdit::textEdited, this, &AdcCalibrationGroup::eADCxChange);
    return e;
}

AdcCalibrationGroup::AdcCalibrationGroup(ServiceGrid* grid, QWidget* parent)
    : QGroupBox(QStringLiteral("ADC hodnoty:"), parent), grid_(grid) {
    setObjectName(QStringLiteral("gbAdc10"));
    auto* layout = new QHBoxLayout(this);

    // The live values.
    auto* live = new QGridLayout;
    live->addWidget(new QLabel(QStringLiteral("ADC"), this), 0, 1);
    live->addWidget(new QLabel(QStringLiteral("Hodnota"), this), 0, 2);
    adcVolt_ = field(QStringLiteral("eViewAdcVolt10"), QString(), true);
    volt_ = field(QStringLiteral("eViewVolt10"), QStringLiteral("0.00 V"), true);
    adcCurr_ = field(QStringLiteral("eViewAdcCurr10"), QString(), true);
    curr_ = field(QStringLiteral("eViewCurr10"), QStringLiteral("0.00 A"), true);
    tpress_ = field(QStringLiteral("eViewTpress10"), QStringLiteral("0 °C"), true);
    press_ = field(QStringLiteral("eViewPress10"), QStringLiteral("0 hPa"), true);
    // Toggling this box only re-renders the last stored reading with the other view. It does not
    // start a read.
    altitude_ = new QCheckBox(this);
    altitude_->setObjectName(QStringLiteral("CheckBox1"));
    setHint(altitude_, QStringLiteral("Místo teploty tlakového čidla zobrazit výšku spočtenou z tlaku"));
    connect(altitude_, &QCheckBox::clicked, this, &AdcCalibrationGroup::CheckBox1Click);
    live->addWidget(new QLabel(QStringLiteral("Napětí:"), this), 1, 0);
    live->addWidget(adcVolt_, 1, 1);
    live->addWidget(volt_, 1, 2);
    live->addWidget(new QLabel(QStringLiteral("Proud:"), this), 2, 0);
    live->addWidget(adcCurr_, 2, 1);
    live->addWidget(curr_, 2, 2);
    // The sensor temperature, or the altitude when the box is ticked; then the pressure.
    live->addWidget(new QLabel(QStringLiteral("Teplota / výška:"), this), 3, 0);
    live->addWidget(tpress_, 3, 2);
    live->addWidget(altitude_, 3, 1, Qt::AlignRight);
    live->addWidget(new QLabel(QStringLiteral("Tlak:"), this), 4, 0);
    live->addWidget(press_, 4, 2);
    read_ = button(QStringLiteral("btnReadAdc10"), QStringLiteral("Spustit vyčítání ADC"),
                   QStringLiteral("Spustí nebo ukončí průběžné čtení analogových vstupů modulu"), this);
    read_->setMinimumHeight(28);
    live->addWidget(read_, 5, 0, 1, 3);
    live->setRowStretch(6, 1);
    layout->addLayout(live);
    layout->addSpacing(16);

    // The calibration of one input.
    auto* cal = new QGridLayout;
    select_ = new QComboBox(this);
    select_->setObjectName(QStringLiteral("cbSelectValue10"));
    // Items are added before the connect below, so the combo's automatic move to index 0 does not
    // call cbSelectValue10Change(). input_ starts as Voltage to match that index.
    for (std::string_view item : kSelectValue10Items) select_->addItem(qs(item));
    setHint(select_, QStringLiteral("Vstup, který se kalibruje"));
    connect(select_, &QComboBox::currentIndexChanged, this, &AdcCalibrationGroup::cbSelectValue10Change);
    cal->addWidget(select_, 0, 0, 1, 2);
    minValue_ = field(QStringLiteral("eMinValue_10"), QStringLiteral("0"), false);
    maxValue_ = field(QStringLiteral("eMaxValue_10"), QStringLiteral("1000"), false);
    adcMin_ = field(QStringLiteral("eADCmin_10"), QString(), false);
    adcMax_ = field(QStringLiteral("eADCmax_10"), QString(), false);
    cal->addWidget(new QLabel(QStringLiteral("Min Value:"), this), 1, 0);
    cal->addWidget(minValue_, 1, 1);
    cal->addWidget(new QLabel(QStringLiteral("Max Value:"), this), 2, 0);
    cal->addWidget(maxValue_, 2, 1);
    auto* takeMin = button(QStringLiteral("BitBtn7"), QStringLiteral("ADC Min ->"),
                           QStringLiteral("Převezme aktuální ADC hodnotu jako dolní bod"), this);
    auto* takeMax = button(QStringLiteral("BitBtn8"), QStringLiteral("ADC max ->"),
                           QStringLiteral("Převezme aktuální ADC hodnotu jako horní bod"), this);
    connect(takeMin, &QPushButton::clicked, this, &AdcCalibrationGroup::BitBtn7Click);
    connect(takeMax, &QPushButton::clicked, this, &AdcCalibrationGroup::BitBtn8Click);
    cal->addWidget(takeMin, 3, 0);
    cal->addWidget(takeMax, 4, 0);
    auto* adcMinRow = new QHBoxLayout;
    adcMinRow->addWidget(new QLabel(QStringLiteral("ADC Min:"), this));
    adcMinRow->addWidget(adcMin_);
    auto* adcMaxRow = new QHBoxLayout;
    adcMaxRow->addWidget(new QLabel(QStringLiteral("ADC Max:"), this));
    adcMaxRow->addWidget(adcMax_);
    cal->addLayout(adcMinRow, 3, 1);
    cal->addLayout(adcMaxRow, 4, 1);
    k_ = new QLabel(QStringLiteral("---"), this);
    k_->setObjectName(QStringLiteral("lblKValue10"));
    q_ = new QLabel(QStringLiteral("---"), this);
    q_->setObjectName(QStringLiteral("lblQValue10"));
    for (QLabel* l : {k_, q_}) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cal->addWidget(new QLabel(QStringLiteral("K:"), this), 5, 0);
    cal->addWidget(k_, 5, 1);
    cal->addWidget(new QLabel(QStringLiteral("Q:"), this), 6, 0);
    cal->addWidget(q_, 6, 1);
    auto* put =
        button(QStringLiteral("BitBtn4"), QStringLiteral("Vložit do tabulky"),
               QStringLiteral("Zapíše kalibraci do výpisu EEPROM; do modulu ji uloží Service write"), this);
    auto* take = button(QStringLiteral("BitBtn9"), QStringLiteral("Vytáhnout z tabulky"),
                        QStringLiteral("Načte kalibraci z výpisu EEPROM"), this);
    connect(put, &QPushButton::clicked, this, &AdcCalibrationGroup::BitBtn4Click);
    connect(take, &QPushButton::clicked, this, &AdcCalibrationGroup::BitBtn9Click);
    cal->addWidget(put, 7, 0);
    cal->addWidget(take, 7, 1);
    // The combo is hidden, so multiplier_ keeps its initial 0 unless this combo's index is
    // changed. Its items are also added before the connect.
    multiplierBox_ = new QComboBox(this);
    multiplierBox_->setObjectName(QStringLiteral("cbNasobek10"));
    for (std::string_view item : kNasobek10Items) multiplierBox_->addItem(qs(item));
    connect(multiplierBox_, &QComboBox::currentIndexChanged, this, &AdcCalibrationGroup::cbNasobek10Change);
    multiplierBox_->hide();
    cal->setRowStretch(8, 1);
    layout->addLayout(cal);
    layout->addStretch(1);
}

void AdcCalibrationGroup::showRunning(bool running) {
    // Only the caption changes. Starting and stopping the loop belong to the page.
    read_->setText(running ? QStringLiteral("Ukončit vyčítání ADC") : QStringLiteral("Spustit vyčítání ADC"));
}

void AdcCalibrationGroup::showReading(const AdcFields& fields) {
    // The reading is kept so that CheckBox1Click() can redraw it with the other temperature or
    // altitude choice without waiting for a new cycle.
    last_ = fields;
    const AdcView v = adcView(fields, altitude_->isChecked());
    adcVolt_->setText(QString::fromStdString(v.rawVoltage));
    volt_->setText(QString::fromStdString(v.voltage));
    adcCurr_->setText(QString::fromStdString(v.rawCurrent));
    curr_->setText(QString::fromStdString(v.current));
    tpress_->setText(QString::fromStdString(v.temperature));
    press_->setText(QString::fromStdString(v.pressure));
}

// Before the first reading, last_ is empty and ticking the box changes nothing on screen.
void AdcCalibrationGroup::CheckBox1Click() {
    if (last_) showReading(*last_);
}

// Each field is rewritten only when its text differs from the model. This leaves the field being
// typed in, with its cursor, untouched when the user's own edit is what triggered the refresh.
void AdcCalibrationGroup::refresh() {
    for (auto [edit, text] :
         {std::pair{minValue_, &fields_.minValue}, std::pair{maxValue_, &fields_.maxValue},
          std::pair{adcMin_, &fields_.adcMin}, std::pair{adcMax_, &fields_.adcMax}})
        if (edit->text().toStdString() != *text) edit->setText(QString::fromStdString(*text));
    // K and Q are updated only when calibrationKq() yields texts. Otherwise the labels keep their
    // previous texts, initially "---".
    if (const std::optional<KqTexts> kq = calibrationKq(fields_, multiplier_)) {
        k_->setText(QString::fromStdString(kq->k));
        q_->setText(QString::fromStdString(kq->q));
    }
}

// All four fields are re-read on every keystroke in any of them, so the model always mirrors the
// whole visible form before K and Q are recomputed.
void AdcCalibrationGroup::eADCxChange() {
    fields_.minValue = minValue_->text().toStdString();
    fields_.maxValue = maxValue_->text().toStdString();
    fields_.adcMin = adcMin_->text().toStdString();
    fields_.adcMax = adcMax_->text().toStdString();
    refresh();
}

void AdcCalibrationGroup::cbSelectValue10Change(int item) {
    // Index 1 selects the current input. Every other index, including -1 for an emptied combo,
    // selects the voltage. selectCalibratedInput() then adjusts fields_ for that input.
    input_ = item == 1 ? CalibratedInput::Current : CalibratedInput::Voltage;
    selectCalibratedInput(input_, fields_);
    refresh();
}

void AdcCalibrationGroup::cbNasobek10Change(int item) {
    // An index of -1 (no selection) is treated as multiplier index 0.
    multiplier_ = item < 0 ? 0 : item;
    refresh();
}

void AdcCalibrationGroup::BitBtn7Click() {
    // Passes the selected input and the live current count's text. What lands in fields_ is
    // decided by takeAdcMin().
    takeAdcMin(input_, adcCurr_->text().toStdString(), fields_);
    refresh();
}

void AdcCalibrationGroup::BitBtn8Click() {
    // Passes both live count texts. takeAdcMax() chooses from them according to input_.
    takeAdcMax(input_, adcVolt_->text().toStdString(), adcCurr_->text().toStdString(), fields_);
    refresh();
}

void AdcCalibrationGroup::BitBtn4Click() {
    // putCalibration() writes into the grid's image. The hint says only a later Service write
    // stores it in the module. With a problem, the message goes to warn_ (silently dropped if none
    // is set) and the grid is not redrawn.
    if (std::optional<std::string> problem = putCalibration(input_, fields_, grid_->image())) {
        if (warn_) warn_(QString::fromStdString(*problem));
        return;
    }
    // Redraws the grid so the changed calibration words become visible.
    grid_->refresh();
}

void AdcCalibrationGroup::BitBtn9Click() {
    // takeCalibration() fills fields_ from the grid's image. On a problem, fields_ is not redrawn
    // here.
    if (std::optional<std::string> problem = takeCalibration(input_, grid_->image(), fields_)) {
        if (warn_) warn_(QString::fromStdString(*problem));
        return;
    }
    refresh();
}

} // namespace tx

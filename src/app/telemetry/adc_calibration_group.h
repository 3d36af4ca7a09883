#pragma once

#include <functional>
#include <optional>

#include <QGroupBox>

#include "core/modules/telemetry/telemetry_adc.h"
#include "core/modules/telemetry/telemetry_calibration.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tx {

class ServiceGrid;

// The group "ADC hodnoty:" of the telemetry page's "Servis" sub-page: the live values of the
// analogue inputs (`eViewAdcVolt10` … `eViewPress10`, `CheckBox1` for the altitude), the start/stop
// button `btnReadAdc10` (its click goes to the page, which runs the loop), and the calibration of
// one input: `cbSelectValue10`, the four fields, K and Q, the buttons that take the live counts and
// move the calibration into and out of the memory grid, and the hidden multiplier `cbNasobek10`.
// The calibration's texts live in a plain model; refresh() shows it. UI thread only.
class AdcCalibrationGroup : public QGroupBox {
    Q_OBJECT
public:
    // `grid` is the page's memory grid (the calibration words live in its row 3).
    AdcCalibrationGroup(ServiceGrid* grid, QWidget* parent = nullptr);

    QPushButton* readButton() const { return read_; }
    // The button's caption and state: "Ukončit vyčítání ADC" while the loop runs.
    void showRunning(bool running);
    // One reading of the loop: the six live fields.
    void showReading(const AdcFields& fields);

    const CalibrationFields& fields() const { return fields_; }
    // Messages about the grid go through this.
    void setWarn(std::function<void(const QString&)> warn) { warn_ = std::move(warn); }

    // Handlers.
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn4Click();
    void BitBtn9Click();
    void eADCxChange();
    void cbSelectValue10Change(int item);
    void cbNasobek10Change(int item);
    void CheckBox1Click();

private:
    QLineEdit* field(const QString& name, const QString& text, bool readOnly);
    // Shows the model's texts in the four calibration fields.
    void refresh();

    ServiceGrid* grid_;
    CalibrationFields fields_;
    CalibratedInput input_ = CalibratedInput::Voltage;
    int multiplier_ = 0;
    std::optional<AdcFields> last_;
    std::function<void(const QString&)> warn_;

    QPushButton* read_;
    QLineEdit *adcVolt_, *adcCurr_, *volt_, *curr_, *tpress_, *press_;
    QCheckBox* altitude_;
    QComboBox *select_, *multiplierBox_;
    QLineEdit *minValue_, *maxValue_, *adcMin_, *adcMax_;
    QLabel *k_, *q_;
};

} // namespace tx

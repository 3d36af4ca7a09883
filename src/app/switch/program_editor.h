#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QTimer>
#include <QWidget>

#include "core/modules/switch_common/effects.h"
#include "core/modules/switch_common/preview.h"
#include "core/modules/switch_common/program_values.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace tx {

class EffectsComboBox;
class FormattedValueField;
class LedIndicator;
struct SwitchGeneration;

// The "Program č.0" editor of a switch page of generation 3, 4 or 5: the grid of check boxes
// (outputs as rows, steps as columns), the step duration and start/stop mode, the one-loop option
// (3, 5) or the brightness regulation (4), the built-in effects, the whole-grid buttons, the file
// buttons and the preview that replays the program on the LED indicators.
//
// The values live in values(); refresh() shows them and everything the core's rules derive from
// them, with no user handler running. The named handlers do what a user's change does besides.
// UI thread only.
class ProgramEditor : public QWidget {
    Q_OBJECT
public:
    ProgramEditor(const SwitchGeneration& generation, QWidget* parent = nullptr);

    ProgramValues& values() { return values_; }
    const ProgramValues& values() const { return values_; }
    // Shows the values and the state the rules derive from them.
    void refresh();
    // After the values were replaced from code (a read, a file, the settings file): the change
    // handlers that follow such a change, without the user's side effects, then refresh().
    void valuesReplaced();

    // The user-facing messages of the handlers (the start/stop mode's information).
    void setInform(std::function<void(const QString&)> inform) { inform_ = std::move(inform); }

    // Handlers, named after their controls. `byUser` is false when called from code.
    void cbZapVypChange(bool byUser);
    void eCasovaOsaChange();
    void cbPWMChange();
    void tbSimChange();
    void cbOneLoopChange();
    void BitBtnCheckBoxClick(int tag);
    void cbVolbaRezimuDropDown();
    void cbVolbaRezimuCloseUp();
    void cbVolbaRezimuChange();
    // One tick of the preview timer.
    void TimerTimer();

    // The effects selector after a file was saved or opened.
    void effectsAfterFileSave();
    void effectsAfterFileOpen();

    const PreviewTimer& preview() const { return preview_; }
    LedColours ledColours() const { return colours_; }
    QTimer* previewTimer() { return &timer_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* openButton() const { return open_; }

signals:
    // The grid was replaced by a whole-grid button or an effect: a file name shown in the window
    // caption no longer describes it.
    void captionReset();
    // The preview moved to counter value `step`; `leds` are the outputs' on/off states and
    // `dimmed` whether outputs 1 and 2 show the brightness colours of ledColours().
    void previewStepped(int step, const QList<bool>& leds, bool dimmed);
    // The user asked to see the preview on the model pictures.
    void modelViewRequested();

private:
    QWidget* buildGrid();
    QWidget* buildSettings();
    QWidget* buildPreview();
    QWidget* buildTools();
    QString n(const char* prefix) const;
    int field(const char* control) const; // index of a program field by its control name, −1
    void showEffects();
    void showLedColours();

    const SwitchGeneration& g_;
    ProgramValues values_;
    EffectsCombo effects_;
    PreviewTimer preview_;
    LedColours colours_{kLedBlue, kLedBlue};
    QTimer timer_;
    std::function<void(const QString&)> inform_;
    int oneLoopField_ = -1;

    std::vector<QCheckBox*> cells_;
    std::vector<LedIndicator*> leds_;
    QList<QLabel*> marks_;
    QList<QLabel*> sections_;
    QList<QWidget*> panels_;
    QSlider* cursor_ = nullptr;
    FormattedValueField* duration_ = nullptr;
    QComboBox* zapVyp_ = nullptr;
    QComboBox* oneLoop_ = nullptr;
    QComboBox* pwm_ = nullptr;
    FormattedValueField* pwmMin_ = nullptr;
    FormattedValueField* pwmMax_ = nullptr;
    QSlider* sim_ = nullptr;
    EffectsComboBox* effectsBox_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* open_ = nullptr;
};

} // namespace tx

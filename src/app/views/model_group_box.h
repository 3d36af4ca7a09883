#pragma once

#include <optional>
#include <vector>

#include <QGroupBox>

#include "core/modules/switch_common/model_view_rules.h"

class QCheckBox;
class QLabel;

namespace tx {

class LedIndicator;

// One model group of a lighting view: the drawing of the model with its lamps (`LedIndicator`s
// named after the view table, with their hints), the output labels, and the check box that lets
// the group follow the preview ("simulace povolena") or freezes it ("simulace zakázána"). A group
// that does not follow the preview (the car) has its lamps on while ticked and off otherwise.
// The table `group` must outlive the box. UI thread only.
class ModelGroupBox : public QGroupBox {
    Q_OBJECT
public:
    ModelGroupBox(const ViewGroup& group, int generation, QWidget* parent = nullptr);

    const ViewGroup& group() const { return group_; }
    QCheckBox* checkBox() const { return checkBox_; }
    bool ticked() const;

    // One preview step: `outputs[j - 1]` is output j. A ticked group sets its driven lamps; an
    // unticked one keeps them as they are. `brightness` dims the lamps of outputs 1 and 2.
    void applyStep(const std::vector<bool>& outputs, const std::optional<LedColours>& brightness);
    // Writes the caption, the check-box caption, the lamps' hints and the output labels anew.
    void applyTexts();

private:
    class ModelPicture;
    void checkBoxChanged();

    const ViewGroup& group_;
    QCheckBox* checkBox_ = nullptr;
    ModelPicture* picture_ = nullptr;
    std::vector<LedIndicator*> lamps_; // in the order of group_.indicators
    std::vector<QLabel*> outputLabels_;
    std::vector<int> outputLabelOutputs_;
    QLabel* text_ = nullptr;
};

} // namespace tx

#include "app/switch/config_editor.h"

#include <QComboBox>

#include "app/switch/switch_controls.h"

namespace tx {

ConfigEditor::ConfigEditor(const BlockTable& table, int neutralField, QWidget* parent)
    : QWidget(parent), values_(table), neutralField_(neutralField) {}

QComboBox* ConfigEditor::combo(std::string_view control, const QString& hint) {
    const int index = fieldIndex(values_.table().fields, control);
    QComboBox* box = makeFieldCombo(values_.table().fields[static_cast<std::size_t>(index)], hint, this);
    combos_[index] = box;
    connect(box, &QComboBox::currentIndexChanged, this, [this, index](int item) {
        values_.set(index, item);
        if (index == neutralField_)
            cbNeutralChange(true);
        else
            refresh();
    });
    return box;
}

StickInput* ConfigEditor::stickInput(const QString& tag, int lowerField, int upperField) {
    auto* input = new StickInput(tag, this);
    inputs_.push_back({input, lowerField, upperField});
    connect(input, &StickInput::thresholdMoved, this, [this, lowerField, upperField](bool lower, int v) {
        tbLeftRightChange(lower ? lowerField : upperField, v);
    });
    return input;
}

void ConfigEditor::showBound(const StickView& view) {
    for (auto& [index, box] : combos_) showComboIndex(box, values_.get(index));
    for (const Input& in : inputs_) in.widget->show(view, values_.get(in.lower), values_.get(in.upper));
}

void ConfigEditor::cbNeutralChange(bool byUser) {
    if (byUser) {
        const NeutralChoice choice = neutralChosenByUser(values_.get(neutralField_));
        if (choice.warning && warn_) warn_(QString::fromStdString(*choice.warning));
        for (const Input& in : inputs_) {
            if (choice.lower) values_.set(in.lower, *choice.lower);
            if (choice.upper) values_.set(in.upper, *choice.upper);
        }
    }
    refresh();
}

void ConfigEditor::tbLeftRightChange(int field, int valueUs) {
    values_.set(field, valueUs);
    refresh();
}

} // namespace tx

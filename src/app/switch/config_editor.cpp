/*
 * Holds the controls of a switch page's configuration block, each bound to one field of values_.
 * combo and stickInput create the widgets, record them against field indices and route their
 * changes into values_. A combo change goes to cbNeutralChange(true) for the neutral field and to
 * the virtual comboChanged for any other field. A moved threshold bar goes to tbLeftRightChange.
 * showBound writes the stored values back into every recorded combo and bar.
 */
#include "app/switch/config_editor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/switch/switch_controls.h"

namespace tx {

ConfigEditor::ConfigEditor(const BlockTable& table, int neutralField, QWidget* parent)
    : QWidget(parent), values_(table), neutralField_(neutralField) {}

QComboBox* ConfigEditor::combo(std::string_view control, const QString& hint) {
    // The control name is looked up in the block's field table; the result is used as the key into
    // values_ and into combos_.
    const int index = fieldIndex(values_.table().fields, control);
    QComboBox* box = makeFieldCombo(values_.table().fields[static_cast<std::size_t>(index)], hint, this);
    // combos_ holds one combo per field index, so a second combo for the same field replaces the
    // first, and showBound no longer updates the first.
    combos_[index] = box;
    connect(box, &QComboBox::currentIndexChanged, this, [this, index](int item) {
        values_.set(index, item);
        if (index == neutralField_)
            cbNeutralChange(true);
        else
            comboChanged(index);
    });
    return box;
}

StickInput* ConfigEditor::stickInput(const QString& tag, int lowerField, int upperField) {
    auto* input = new StickInput(tag, this);
    inputs_.push_back({input, lowerField, upperField});
    // The bar reports only which of its two thresholds moved; the lambda maps that to the lower or
    // upper field captured here.
    connect(input, &StickInput::thresholdMoved, this, [this, lowerField, upperField](bool lower, int v) {
        tbLeftRightChange(lower ? lowerField : upperField, v);
    });
    return input;
}

QWidget* ConfigEditor::singleInputGroup(int suffix, int lowerField, int upperField) {
    // Control names carry the suffix as text, so suffix 30 looks up "cbNeutral30", "cbCalKnipl30"
    // and "cbReverse30".
    const std::string n = std::to_string(suffix);
    auto* input = new QGroupBox(QStringLiteral("Vstup z přijímače: "), this);
    auto* iv = new QVBoxLayout(input);
    auto* common = new QHBoxLayout;
    common->addWidget(combo("cbNeutral" + n, QStringLiteral("Šířka pásma neutrální polohy kniplu")));
    common->addWidget(
        combo("cbCalKnipl" + n, QStringLiteral("Meze kniplu výchozí nebo nastavené posuvníky")));
    common->addWidget(combo("cbReverse" + n, QStringLiteral("Obrácení smyslu vstupu")));
    common->addStretch(1);
    iv->addLayout(common);
    iv->addWidget(stickInput(QString::number(suffix), lowerField, upperField));
    return input;
}

void ConfigEditor::showBound(const StickView& view) {
    // The single view is copied once per receiver input, so every input's bars follow the same
    // stick rules.
    showBound(std::vector<StickView>(inputs_.size(), view));
}

void ConfigEditor::showBound(const std::vector<StickView>& perInput) {
    for (auto& [index, box] : combos_) showComboIndex(box, values_.get(index));
    // Only as many inputs are updated as both lists cover, so a short perInput leaves the
    // remaining inputs unchanged.
    for (std::size_t i = 0; i < inputs_.size() && i < perInput.size(); ++i)
        inputs_[i].widget->show(perInput[i], values_.get(inputs_[i].lower), values_.get(inputs_[i].upper));
}

void ConfigEditor::cbNeutralChange(bool byUser) {
    if (byUser) {
        // The rules may return a warning and a new lower and/or upper threshold; each part that is
        // present is applied.
        const NeutralChoice choice = neutralChosenByUser(values_.get(neutralField_));
        if (choice.warning) warn(QString::fromStdString(*choice.warning));
        // The chosen band is written to every input's threshold fields, not only one.
        for (const Input& in : inputs_) {
            if (choice.lower) values_.set(in.lower, *choice.lower);
            if (choice.upper) values_.set(in.upper, *choice.upper);
        }
    }
    // refresh runs even when byUser is false, so a call from code only redisplays the values.
    refresh();
}

void ConfigEditor::tbLeftRightChange(int field, int valueUs) {
    values_.set(field, valueUs);
    refresh();
}

} // namespace tx

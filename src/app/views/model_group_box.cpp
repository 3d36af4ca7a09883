/*
 * Builds the group box for one view group. A fixed-size picture widget paints the model, the
 * leader lines and the lamp glows, while lamp indicators and output labels are child widgets moved
 * to coordinates from the drawing tables. lamps_ follows group_.indicators index by index, which
 * applyStep and applyTexts rely on. The check box decides whether preview steps change the lamps,
 * and toggling it may force every lamp on or off. Each state change ends with a repaint of the
 * picture, so the glows follow the lamps.
 */
#include "app/views/model_group_box.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "app/hint.h"
#include "app/led_indicator.h"
#include "app/views/model_drawing.h"

namespace tx {

namespace {

constexpr int kLampSize = 16;
constexpr QSize kLabelSize{58, 17};

// data() and size() are used because a string_view need not end in a null character.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QColor toColour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace

// The drawing of the model with the leader lines of its output labels and a soft glow around each
// steadily lit lamp; the lamps and labels are child widgets placed over it.
class ModelGroupBox::ModelPicture : public QWidget {
public:
    // The picture keeps a reference to the box's lamps_ vector, so lamps added after construction
    // are seen at paint time.
    ModelPicture(ModelKind kind, int generation, const std::vector<LedIndicator*>& lamps, QWidget* parent)
        : QWidget(parent), kind_(kind), generation_(generation), lamps_(lamps) {
        setFixedSize(kModelPictureSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        drawModel(p, kind_, generation_);
        p.setPen(QPen(QColor(144, 164, 174), 1));
        for (const OutputLabelPlace& place : outputLabelPlaces(kind_, generation_)) {
            const QPointF lamp = lampPosition(place.lamp);
            // The line runs from the label's centre to the lamp's centre; the label widget,
            // painted over the picture, hides the line's start.
            p.drawLine(place.text, lamp);
        }
        // Blinking lamps get no glow: it would not follow their own timer.
        p.setPen(Qt::NoPen);
        for (const LedIndicator* lamp : lamps_) {
            if (!lamp->isLit() || lamp->blinkInterval() > 0) continue;
            // The lamps are children of the picture, so their geometry is already in the picture's
            // coordinates.
            const QPointF c = QRectF(lamp->geometry()).center();
            QRadialGradient glow(c, kGlowRadius);
            // White light shows as a warm halo; a white one would vanish on the white model.
            const QColor lit = lamp->litColor();
            // A near-white light such as (255, 255, 240), whose smallest channel is 240, becomes
            // amber (255, 200, 60), while red (255, 0, 0) stays red. The halo stays solid out to
            // 35 % of the radius, then fades to transparent at the edge.
            QColor inner = std::min({lit.red(), lit.green(), lit.blue()}) > 200 ? QColor(255, 200, 60) : lit;
            inner.setAlpha(170);
            QColor outer = inner;
            outer.setAlpha(0);
            glow.setColorAt(0.35, inner);
            glow.setColorAt(1, outer);
            p.setBrush(glow);
            p.drawEllipse(c, kGlowRadius, kGlowRadius);
        }
    }

private:
    static constexpr double kGlowRadius = 17;
    ModelKind kind_;
    int generation_;
    const std::vector<LedIndicator*>& lamps_;
};

ModelGroupBox::ModelGroupBox(const ViewGroup& group, int generation, QWidget* parent)
    : QGroupBox(parent), group_(group) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    // The picture gets lamps_ while it is still empty; the loop below fills it.
    auto* picture = new ModelPicture(group.kind, generation, lamps_, this);
    picture_ = picture;
    layout->addWidget(picture, 0, Qt::AlignHCenter);

    for (const ViewIndicator& i : group.indicators) {
        auto* lamp = new LedIndicator(picture, toColour(i.lit));
        lamp->setObjectName(text(i.name));
        lamp->setFixedSize(kLampSize, kLampSize);
        const QPointF at = lampPosition(i.name);
        // Adding 0.5 before truncating rounds to the nearest pixel. For example, qcLED1 at
        // (188.18, 93.18) puts the 16 px lamp's corner at (180, 85).
        lamp->move(int(at.x() - kLampSize / 2.0 + 0.5), int(at.y() - kLampSize / 2.0 + 0.5));
        lamp->setBlinkInterval(i.blinkMs);
        lamps_.push_back(lamp);
    }
    for (const OutputLabelPlace& place : outputLabelPlaces(group.kind, generation)) {
        auto* label = new QLabel(picture);
        label->setObjectName(QStringLiteral("lblOutput%1").arg(place.output));
        label->setAlignment(Qt::AlignCenter);
        label->setFixedSize(kLabelSize);
        label->setStyleSheet(
            QStringLiteral("QLabel { background: #FFFFFF; color: #37474F; border: 1px solid #90A4AE;"
                           " border-radius: 4px; font-size: 10px; }"));
        // The label positions are truncated, not rounded: the place (312, 178) puts the 58×17
        // label's corner at (283, 169).
        label->move(int(place.text.x() - kLabelSize.width() / 2.0),
                    int(place.text.y() - kLabelSize.height() / 2.0));
        outputLabels_.push_back(label);
        outputLabelOutputs_.push_back(place.output);
    }

    auto* row = new QHBoxLayout;
    checkBox_ = new QCheckBox(this);
    checkBox_->setObjectName(text(group.checkBox));
    // The box is ticked before the signal is connected, so no toggled call reaches checkBoxChanged
    // here. The explicit call at the end applies this first state.
    checkBox_->setChecked(true);
    row->addWidget(checkBox_);
    row->addStretch(1);
    if (!group.text.empty()) {
        text_ = new QLabel(this);
        text_->setObjectName(QStringLiteral("lblParallel"));
        text_->setStyleSheet(QStringLiteral("QLabel { color: #455A64; }"));
        row->addWidget(text_);
    }
    layout->addLayout(row);

    connect(checkBox_, &QCheckBox::toggled, this, [this] { checkBoxChanged(); });
    applyTexts();
    checkBoxChanged();
}

bool ModelGroupBox::ticked() const {
    return checkBox_->isChecked();
}

void ModelGroupBox::applyStep(const std::vector<bool>& outputs, const std::optional<LedColours>& brightness) {
    const bool on = ticked();
    for (std::size_t k = 0; k < lamps_.size(); ++k) {
        const ViewIndicator& i = group_.indicators[k];
        // An empty result leaves the lamp as it is. The colour is set before the lamp is switched,
        // so it lights in the colour for this step.
        const std::optional<bool> state = previewIndicatorState(group_, i, on, outputs);
        if (!state) continue;
        lamps_[k]->setLitColor(toColour(indicatorColour(i, brightness)));
        lamps_[k]->setOn(*state);
    }
    picture_->update();
}

void ModelGroupBox::applyTexts() {
    setTitle(text(group_.caption));
    // The caption depends on whether the box is ticked, so it is written here and again on every
    // toggle.
    checkBox_->setText(text(simulationCaption(ticked())));
    for (std::size_t k = 0; k < lamps_.size(); ++k) setHint(lamps_[k], text(group_.indicators[k].hint));
    for (std::size_t k = 0; k < outputLabels_.size(); ++k)
        outputLabels_[k]->setText(QString::fromStdString(outputLabel(outputLabelOutputs_[k])));
    if (text_) text_->setText(text(group_.text));
}

void ModelGroupBox::checkBoxChanged() {
    const bool on = ticked();
    checkBox_->setText(text(simulationCaption(on)));
    // All lamps are forced only when the rule returns a state. Otherwise they keep whatever the
    // last preview step set.
    if (const std::optional<bool> state = checkBoxIndicatorState(group_, on))
        for (LedIndicator* lamp : lamps_) lamp->setOn(*state);
    picture_->update();
}

} // namespace tx

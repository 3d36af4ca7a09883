#pragma once

#include <span>
#include <string_view>

#include <QPointF>
#include <QSize>

#include "core/modules/switch_common/model_view_rules.h"

class QPainter;

namespace tx {

// Line drawings of the model types that the lighting views light up, and where each lamp and
// output label sits on them. Every picture has the same size; points are in its pixels.

inline constexpr QSize kModelPictureSize{440, 250};

// Where an output label is written (its centre) and the lamp its leader line points at.
struct OutputLabelPlace {
    int output;
    QPointF text;
    std::string_view lamp;
};

// Draws the model `kind` into the picture rectangle at (0, 0). `generation` chooses the lamp set
// the drawing is made for (the generation-3 quadcopter has three lamps per arm, 4 has four).
void drawModel(QPainter& painter, ModelKind kind, int generation);

// The centre of the lamp `name` (an indicator name of the view tables); (-1, -1) when unknown.
QPointF lampPosition(std::string_view name);

// The output labels of a group, with their leader lines; empty for groups without labels.
std::span<const OutputLabelPlace> outputLabelPlaces(ModelKind kind, int generation);

} // namespace tx

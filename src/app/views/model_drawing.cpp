/*
 * Paints line drawings of each model kind with QPainter on one fixed pixel grid, and holds the
 * tables of lamp centres and output-label places on that same grid. drawModel picks a private
 * drawing routine by kind and wraps it in save/restore, so pen, brush, font and hint changes stay
 * inside the call. lampPosition reads a map that is built once: some entries are written out by
 * hand, and the rest are computed along the quadcopter's diagonal arms by onArm. outputLabelPlaces
 * returns a constant array chosen by kind and generation. Each entry's lamp name keys into that
 * map, so a caller can draw a leader line from label to lamp.
 */
#include "app/views/model_drawing.h"

#include <cmath>
#include <map>
#include <string>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace tx {

namespace {

const QColor kInk(55, 71, 79);
const QColor kInkLight(120, 144, 156);
const QColor kGlass(191, 217, 234);
const QColor kDark(69, 90, 100);
// The quadcopter body's centre; arms, motors and arm lamps are all placed along diagonals from it.
const QPointF kQuadCentre(220, 125);
// 1/sqrt(2), so a distance measured along a 45-degree arm splits into equal x and y parts.
constexpr double kDiag = 0.70710678;

// Distances of the lamps along a quadcopter arm, from the centre outwards.
constexpr double kQuad4Lamps[] = {45, 60, 75, 90};
// Generation 3 has three lamps per arm, spaced 18 px apart instead of 15.
constexpr double kQuad3Lamps[] = {50, 68, 86};

// dx and dy are only ever ±1 here and pick the arm's diagonal. For example, onArm(1, -1, 90) gives
// (220 + 63.64, 125 - 63.64) = (283.64, 61.36).
QPointF onArm(double dx, double dy, double distance) {
    return kQuadCentre + QPointF(dx * distance * kDiag, dy * distance * kDiag);
}

// The table is built once, on the first call, by the immediately invoked lambda. The transparent
// std::less<> lets lampPosition look names up by string_view without building a std::string.
const std::map<std::string, QPointF, std::less<>>& lampTable() {
    static const std::map<std::string, QPointF, std::less<>> table = [] {
        // Several generation-3 names (hhALed13–16, 25–32) share coordinates with the aeroplane and
        // boat lamps. The generation-3 views therefore light the same spots under other names.
        std::map<std::string, QPointF, std::less<>> t = {
            // Aeroplane, nose up.
            {"aeroLED1", {220, 152}},
            {"aeroLED2", {40, 127}},
            {"aeroLED3", {400, 127}},
            {"aeroLED4", {220, 236}},
            {"aeroLED5", {42, 109}},
            {"aeroLED6", {398, 109}},
            {"aeroLED7", {150, 103}},
            {"aeroLED8", {290, 103}},
            {"hhALed13", {220, 152}},
            {"hhALed14", {40, 127}},
            {"hhALed15", {400, 127}},
            {"hhALed16", {220, 236}},
            {"hhALed29", {42, 109}},
            {"hhALed30", {398, 109}},
            {"hhALed31", {150, 103}},
            {"hhALed32", {290, 103}},
            // Boat, bow right: port (left) is the upper side.
            {"lodLED1", {300, 82}},
            {"lodLED2", {300, 168}},
            {"lodLED3", {200, 125}},
            {"lodLED4", {44, 125}},
            {"lodLED5", {166, 111}},
            {"lodLED6", {166, 139}},
            {"lodLED7", {242, 125}},
            {"lodLED8", {292, 125}},
            {"hhALed25", {300, 82}},
            {"hhALed26", {300, 168}},
            {"hhALed27", {200, 125}},
            {"hhALed28", {44, 125}},
            // Car, front right: its left side is the upper side.
            {"carLED1", {397, 100}},
            {"carLED2", {397, 150}},
            {"carLED3", {374, 60}},
            {"carLED4", {374, 190}},
            {"carLED5", {386, 79}},
            {"carLED6", {386, 171}},
            {"carLED7", {272, 95}},
            {"carLED8", {272, 115}},
            {"carLED9", {272, 135}},
            {"carLED10", {272, 155}},
            {"carLED11", {54, 62}},
            {"carLED12", {54, 188}},
            {"carLED13", {45, 86}},
            {"carLED14", {45, 164}},
        };
        // Quadcopter of generation 4: front left, front right, rear left, rear right arm.
        const int arms4[][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        // Arm a owns names qcLED(4a+1)..qcLED(4a+4), numbered outwards. For example, a = 1 (front
        // right) and i = 0 give qcLED5 at onArm(1, -1, 45) = (251.82, 93.18).
        for (int a = 0; a < 4; ++a)
            for (int i = 0; i < 4; ++i)
                t["qcLED" + std::to_string(4 * a + i + 1)] = onArm(arms4[a][0], arms4[a][1], kQuad4Lamps[i]);
        // Generation 3: clockwise from front left, one output per arm.
        const int arms3[][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // Here arm a owns hhALed(3a+1)..(3a+3). For example, a = 2 (rear right) and i = 1 give
        // hhALed8 at onArm(1, 1, 68) = (268.08, 173.08). The computed ranges 1–12 and 17–24 do not
        // overlap the hand-written hhALed names, so no assignment replaces another.
        for (int a = 0; a < 4; ++a)
            for (int i = 0; i < 3; ++i)
                t["hhALed" + std::to_string(3 * a + i + 1)] = onArm(arms3[a][0], arms3[a][1], kQuad3Lamps[i]);
        // A row of eight lamps above the module.
        for (int i = 0; i < 8; ++i) t["hhALed" + std::to_string(17 + i)] = QPointF(70 + 43 * i, 58);
        // The row lamps hhALed17..24 sit 43 px apart from x = 70, so lamp 24 is at (371, 58).
        // drawParallelLeds wires its outputs to these same x positions.
        return t;
    }();
    return table;
}

// Each entry holds the output number, the centre of its label, and the lamp its leader line points
// at.
constexpr OutputLabelPlace kAeroLabels4[] = {
    {1, {312, 178}, "aeroLED1"}, {2, {62, 162}, "aeroLED2"}, {3, {378, 162}, "aeroLED3"},
    {4, {312, 228}, "aeroLED4"}, {5, {70, 72}, "aeroLED5"},  {6, {370, 72}, "aeroLED6"},
    {7, {142, 42}, "aeroLED7"},  {8, {298, 42}, "aeroLED8"},
};
constexpr OutputLabelPlace kAeroLabels3[] = {
    {1, {312, 178}, "hhALed13"},
    {2, {62, 162}, "hhALed14"},
    {3, {378, 162}, "hhALed15"},
    {4, {312, 228}, "hhALed16"},
};
// Only the front-left (qcLED1–4) and rear-left (qcLED9–12) arms get labels, stacked in a column at
// x = 48. Output 1 goes to the innermost lamp of the front arm.
constexpr OutputLabelPlace kQuadLabels4[] = {
    {1, {48, 106}, "qcLED1"}, {2, {48, 84}, "qcLED2"},   {3, {48, 62}, "qcLED3"},   {4, {48, 40}, "qcLED4"},
    {5, {48, 144}, "qcLED9"}, {6, {48, 166}, "qcLED10"}, {7, {48, 188}, "qcLED11"}, {8, {48, 210}, "qcLED12"},
};
// Each generation-3 quadcopter label points at the middle lamp (i = 1) of its arm.
constexpr OutputLabelPlace kQuadLabels3[] = {
    {1, {56, 26}, "hhALed2"},
    {2, {384, 26}, "hhALed5"},
    {3, {384, 224}, "hhALed8"},
    {4, {56, 224}, "hhALed11"},
};
// Boat entries run along the top row, then the bottom row, by label position, so the output
// numbers are not in order.
constexpr OutputLabelPlace kBoatLabels4[] = {
    {4, {50, 30}, "lodLED4"},   {5, {125, 30}, "lodLED5"},  {3, {200, 30}, "lodLED3"},
    {7, {275, 30}, "lodLED7"},  {1, {370, 30}, "lodLED1"},  {6, {125, 222}, "lodLED6"},
    {8, {275, 222}, "lodLED8"}, {2, {370, 222}, "lodLED2"},
};
constexpr OutputLabelPlace kBoatLabels3[] = {
    {4, {50, 30}, "hhALed28"},
    {3, {200, 30}, "hhALed27"},
    {1, {370, 30}, "hhALed25"},
    {2, {370, 222}, "hhALed26"},
};

// Round joins and caps keep path corners and line ends smooth at the thicker widths used for
// outlines.
QPen inkPen(double width = 1.6, const QColor& colour = kInk) {
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The body colour: a light, slightly shaded grey-blue across the given extent.
QBrush bodyBrush(QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    g.setColorAt(0, QColor(250, 251, 252));
    g.setColorAt(1, QColor(214, 222, 228));
    return g;
}

// Reflects across the vertical line x = axis, giving x' = 2·axis - x: with axis 220, a point at x
// 34 lands at 406. QTransform applies the scale to points before the translation.
QPainterPath mirroredX(const QPainterPath& path, double axis) {
    QTransform t;
    t.translate(2 * axis, 0);
    t.scale(-1, 1);
    return t.map(path);
}

// Order matters throughout: each later fill covers what came before, so the fuselage hides the
// wing roots and tailplane.
void drawAeroplane(QPainter& p) {
    // Wings and tailplane first, the fuselage over them.
    QPainterPath wing;
    wing.moveTo(232, 92);
    wing.lineTo(34, 111);
    wing.quadTo(26, 112, 26, 120);
    wing.quadTo(26, 130, 34, 131);
    wing.lineTo(232, 141);
    wing.closeSubpath();
    // The left wing runs to x 232 and its mirror starts at 208. united merges the overlap into one
    // outline, so no seam is stroked across the middle.
    QPainterPath wings = wing.united(mirroredX(wing, 220));
    p.setPen(inkPen());
    p.setBrush(bodyBrush({0, 92}, {0, 141}));
    p.drawPath(wings);
    // Ailerons and flaps.
    p.setPen(inkPen(1, kInkLight));
    // side picks the wing. x(dx) places an offset on either side of the centreline 220; for
    // example, side -1 and dx 60 give x 160.
    for (double side : {-1.0, 1.0}) {
        auto x = [side](double dx) { return 220 + side * dx; };
        p.drawLine(QPointF(x(60), 137), QPointF(x(60), 130));
        p.drawLine(QPointF(x(60), 130), QPointF(x(110), 127.5));
        p.drawLine(QPointF(x(110), 127.5), QPointF(x(110), 134.5));
        p.drawLine(QPointF(x(125), 133.5), QPointF(x(125), 126.5));
        p.drawLine(QPointF(x(125), 126.5), QPointF(x(180), 124));
        p.drawLine(QPointF(x(180), 124), QPointF(x(180), 131));
    }

    QPainterPath tail;
    tail.moveTo(226, 200);
    tail.lineTo(168, 212);
    tail.quadTo(162, 214, 163, 219);
    tail.lineTo(226, 222);
    tail.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(bodyBrush({0, 200}, {0, 222}));
    p.drawPath(tail.united(mirroredX(tail, 220)));

    // The outline is symmetric about x = 220, from 206 to 234, with the nose at y 14 and the tail
    // at y 234.
    QPainterPath body;
    body.moveTo(220, 14);
    body.cubicTo(231, 16, 234, 40, 234, 70);
    body.lineTo(233, 150);
    body.cubicTo(232, 190, 226, 220, 222, 234);
    body.lineTo(218, 234);
    body.cubicTo(214, 220, 208, 190, 207, 150);
    body.lineTo(206, 70);
    body.cubicTo(206, 40, 209, 16, 220, 14);
    p.setBrush(bodyBrush({206, 0}, {234, 0}));
    p.drawPath(body);
    // Canopy and the fin seen from above.
    QPainterPath canopy;
    canopy.addRoundedRect(QRectF(213, 46, 14, 40), 7, 7);
    p.setBrush(kGlass);
    p.setPen(inkPen(1.2));
    p.drawPath(canopy);
    p.setPen(inkPen(2.4));
    p.drawLine(QPointF(220, 190), QPointF(220, 230));
    // Propeller disc at the nose.
    p.setPen(inkPen(1.2));
    p.setBrush(kDark);
    p.drawEllipse(QPointF(220, 15), 4, 4);
    p.setPen(inkPen(2.2, kInkLight));
    p.drawLine(QPointF(196, 12), QPointF(244, 12));
}

// Motors sit 105 px out along each arm, beyond the outermost generation-4 lamp at 90.
void drawQuadcopter(QPainter& p) {
    const QPointF motors[] = {onArm(-1, -1, 105), onArm(1, -1, 105), onArm(-1, 1, 105), onArm(1, 1, 105)};
    // Arms.
    QPen arm(kInk, 13);
    arm.setCapStyle(Qt::RoundCap);
    p.setPen(arm);
    for (const QPointF& m : motors) p.drawLine(kQuadCentre, m);
    // The 10.2 px light stroke over the 13 px dark one leaves a 1.4 px outline on each side of
    // every arm.
    QPen armFill(QColor(226, 232, 236), 10.2);
    armFill.setCapStyle(Qt::RoundCap);
    p.setPen(armFill);
    for (const QPointF& m : motors) p.drawLine(kQuadCentre, m);
    // Rotor discs, motors and blades.
    for (int i = 0; i < 4; ++i) {
        const QPointF& m = motors[i];
        p.setPen(inkPen(1, kInkLight));
        p.setBrush(QColor(120, 144, 156, 28));
        p.drawEllipse(m, 40, 40);
        p.setPen(inkPen(3.2, QColor(96, 125, 139)));
        // Motors 0 and 3 get -0.6 rad and motors 1 and 2 get +0.6, so diagonally opposite blades
        // are parallel. Each blade is 72 px long inside a 40 px disc.
        const double a = (i % 2 ? 0.6 : -0.6);
        p.drawLine(m + QPointF(-36 * std::cos(a), -36 * std::sin(a)),
                   m + QPointF(36 * std::cos(a), 36 * std::sin(a)));
        p.setPen(inkPen(1.4));
        p.setBrush(kDark);
        p.drawEllipse(m, 8, 8);
        p.setBrush(QColor(176, 190, 197));
        p.drawEllipse(m, 3, 3);
    }
    // Body with its camera at the front.
    p.setPen(inkPen());
    p.setBrush(bodyBrush({190, 0}, {250, 0}));
    p.drawRoundedRect(QRectF(192, 88, 56, 74), 14, 14);
    p.setBrush(QColor(232, 237, 240));
    p.drawRoundedRect(QRectF(202, 104, 36, 42), 8, 8);
    p.setBrush(kDark);
    p.drawRoundedRect(QRectF(210, 80, 20, 12), 4, 4);
    p.setBrush(kGlass);
    p.drawEllipse(QPointF(220, 84), 4, 4);
}

// The bow points right, with its tip at (414, 125); the stern is the flat end at x = 26.
QPainterPath hullPath() {
    QPainterPath hull;
    hull.moveTo(32, 76);
    hull.lineTo(270, 72);
    hull.cubicTo(330, 72, 380, 92, 414, 125);
    hull.cubicTo(380, 158, 330, 178, 270, 178);
    hull.lineTo(32, 174);
    hull.quadTo(26, 174, 26, 168);
    hull.lineTo(26, 82);
    hull.quadTo(26, 76, 32, 76);
    return hull;
}

void drawBoat(QPainter& p, int generation) {
    p.setPen(inkPen());
    p.setBrush(bodyBrush({0, 72}, {0, 178}));
    const QPainterPath hull = hullPath();
    p.drawPath(hull);
    // Deck edge and stern platform.
    QTransform inset;
    inset.translate(220, 125);
    inset.scale(0.9, 0.84);
    inset.translate(-220, -125);
    p.setPen(inkPen(1, kInkLight));
    p.setBrush(QColor(238, 228, 208));
    p.drawPath(inset.map(hull));
    p.setPen(inkPen(1, kInkLight));
    // Draws the plank lines at x = 60, 72, …, 120 (six lines), on the stern part of the deck.
    for (int x = 60; x < 130; x += 12) p.drawLine(QPointF(x, 92), QPointF(x, 158));
    // Cabin with windows.
    p.setPen(inkPen());
    p.setBrush(bodyBrush({0, 96}, {0, 154}));
    p.drawRoundedRect(QRectF(140, 96, 132, 58), 14, 14);
    p.setBrush(kGlass);
    p.setPen(inkPen(1.1));
    QPainterPath windscreen;
    windscreen.moveTo(262, 102);
    windscreen.quadTo(272, 125, 262, 148);
    windscreen.lineTo(254, 144);
    windscreen.quadTo(261, 125, 254, 106);
    windscreen.closeSubpath();
    p.drawPath(windscreen);
    for (double x : {150.0, 184.0, 216.0}) {
        p.drawRoundedRect(QRectF(x, 98, 22, 6), 3, 3);
        p.drawRoundedRect(QRectF(x, 146, 22, 6), 3, 3);
    }
    // Mast with its cross-tree.
    p.setPen(inkPen(2.2));
    p.drawLine(QPointF(242, 107), QPointF(242, 143));
    p.setBrush(kDark);
    p.setPen(inkPen(1.2));
    p.drawEllipse(QPointF(242, 125), 5, 5);
    // The searchlight's beam ahead of the cabin, where the boat has one.
    if (generation == 4) {
        QPainterPath beam;
        beam.moveTo(296, 121);
        beam.lineTo(392, 108);
        beam.quadTo(400, 125, 392, 142);
        beam.lineTo(296, 129);
        beam.closeSubpath();
        QLinearGradient glow(296, 0, 400, 0);
        glow.setColorAt(0, QColor(255, 236, 160, 120));
        glow.setColorAt(1, QColor(255, 236, 160, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawPath(beam);
    }
    // Bow fitting and the stern's outboard.
    p.setPen(inkPen(1.4));
    p.setBrush(kDark);
    p.drawRoundedRect(QRectF(12, 112, 16, 26), 4, 4);
}

// The wheels come first, so the body's fill covers their inner halves and only the tyre edges
// show.
void drawCar(QPainter& p) {
    // Wheels under the body.
    p.setPen(inkPen(1.2));
    p.setBrush(kDark);
    for (double x : {86.0, 306.0})
        for (double y : {40.0, 196.0}) p.drawRoundedRect(QRectF(x, y, 56, 14), 5, 5);
    p.setPen(inkPen());
    p.setBrush(bodyBrush({0, 48}, {0, 202}));
    QPainterPath body;
    body.addRoundedRect(QRectF(34, 48, 372, 154), 34, 30);
    p.drawPath(body);
    // Windscreen, roof and rear window.
    p.setPen(inkPen(1.2));
    p.setBrush(kGlass);
    QPainterPath windscreen;
    windscreen.moveTo(300, 72);
    windscreen.quadTo(326, 125, 300, 178);
    windscreen.lineTo(288, 170);
    windscreen.quadTo(304, 125, 288, 80);
    windscreen.closeSubpath();
    p.drawPath(windscreen);
    QPainterPath rear;
    rear.moveTo(116, 80);
    rear.quadTo(102, 125, 116, 170);
    rear.lineTo(130, 164);
    rear.quadTo(120, 125, 130, 86);
    rear.closeSubpath();
    p.drawPath(rear);
    p.setPen(inkPen());
    p.setBrush(QColor(236, 240, 243));
    p.drawRoundedRect(QRectF(132, 80, 154, 90), 14, 14);
    // Side windows.
    p.setPen(inkPen(1.1));
    p.setBrush(kGlass);
    p.drawRoundedRect(QRectF(140, 64, 140, 10), 4, 4);
    p.drawRoundedRect(QRectF(140, 176, 140, 10), 4, 4);
    // Mirrors.
    p.setBrush(QColor(214, 222, 228));
    p.drawRoundedRect(QRectF(282, 38, 12, 12), 3, 3);
    p.drawRoundedRect(QRectF(282, 200, 12, 12), 3, 3);
    // The light bar's rail on the roof.
    p.setPen(inkPen(1.2));
    p.setBrush(QColor(55, 71, 79, 40));
    p.drawRoundedRect(QRectF(264, 84, 16, 82), 5, 5);
}

void drawParallelLeds(QPainter& p) {
    // Output k (1 outermost .. 4 innermost) feeds the lamps at k and 9 - k of the row; the
    // inner pairs are wired nearer the lamps so no wire runs under another pair's leg.
    const double row = 58;
    // The bars sit at y 132 down to 90 as k rises. For k = 0 the wire runs from lamp x 70 down to
    // y 132, across to x 371 and back up; the stem then drops from x 160 to the module. Each wire
    // starts at row + 8 = 66, below the lamp's centre.
    const double bars[] = {132, 118, 104, 90};
    const double stems[] = {160, 185, 210, 235};
    const double moduleTop = 176;
    p.setPen(inkPen(1.6, QColor(84, 110, 122)));
    for (int k = 0; k < 4; ++k) {
        const double left = 70 + 43 * k;
        const double right = 70 + 43 * (7 - k);
        QPainterPath w;
        w.moveTo(left, row + 8);
        w.lineTo(left, bars[k]);
        w.lineTo(right, bars[k]);
        w.lineTo(right, row + 8);
        // The path is open. Without clearing the brush, it would be filled with the dot colour set
        // in the previous pass.
        p.setBrush(Qt::NoBrush);
        p.drawPath(w);
        p.drawLine(QPointF(stems[k], bars[k]), QPointF(stems[k], moduleTop));
        p.setBrush(QColor(84, 110, 122));
        p.drawEllipse(QPointF(stems[k], bars[k]), 2.6, 2.6);
    }
    // The module with its four output pins.
    p.setPen(inkPen());
    QLinearGradient g(0, moduleTop, 0, moduleTop + 50);
    g.setColorAt(0, QColor(69, 90, 100));
    g.setColorAt(1, QColor(38, 50, 56));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(130, moduleTop, 140, 50), 6, 6);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    // The pins and their numbers sit on the stem x positions, so each wire visibly meets its own
    // pin.
    for (int k = 0; k < 4; ++k) {
        p.setPen(inkPen(1));
        p.setBrush(QColor(255, 202, 40));
        p.drawRect(QRectF(stems[k] - 3, moduleTop - 3, 6, 6));
        p.setPen(QColor(236, 239, 241));
        p.drawText(QRectF(stems[k] - 8, moduleTop + 6, 16, 12), Qt::AlignCenter, QString::number(k + 1));
    }
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(130, moduleTop + 20, 140, 26), Qt::AlignCenter, QStringLiteral("Orvak v3.x"));
}

} // namespace

// save/restore keeps the antialiasing hint and every pen, brush and font set by the routines away
// from the caller's painter.
void drawModel(QPainter& painter, ModelKind kind, int generation) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case ModelKind::Aeroplane:
        drawAeroplane(painter);
        break;
    case ModelKind::Quadcopter:
        drawQuadcopter(painter);
        break;
    case ModelKind::Boat:
        drawBoat(painter, generation);
        break;
    case ModelKind::Car:
        drawCar(painter);
        break;
    case ModelKind::ParallelLeds:
        drawParallelLeds(painter);
        break;
    }
    painter.restore();
}

// Unknown names give (-1, -1), which puts a lamp or leader line just off the picture's top-left
// corner.
QPointF lampPosition(std::string_view name) {
    const auto& t = lampTable();
    const auto it = t.find(name);
    return it == t.end() ? QPointF(-1, -1) : it->second;
}

// Any generation other than 4 gets the generation-3 tables. The car and the parallel LED group
// have no labels and get an empty span.
std::span<const OutputLabelPlace> outputLabelPlaces(ModelKind kind, int generation) {
    const bool four = generation == 4;
    switch (kind) {
    case ModelKind::Aeroplane:
        // The explicit span on one branch gives the conditional a span type. Otherwise both arrays
        // would decay to pointers and lose their sizes.
        return four ? std::span<const OutputLabelPlace>(kAeroLabels4) : kAeroLabels3;
    case ModelKind::Quadcopter:
        return four ? std::span<const OutputLabelPlace>(kQuadLabels4) : kQuadLabels3;
    case ModelKind::Boat:
        return four ? std::span<const OutputLabelPlace>(kBoatLabels4) : kBoatLabels3;
    case ModelKind::Car:
    case ModelKind::ParallelLeds:
        break;
    }
    return {};
}

} // namespace tx

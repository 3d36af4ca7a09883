/*
 * Paints a shaded round LED in litColor_ or grey, choosing between them with isLit(). blinkTimer_
 * flips blinkDark_ at the set interval and repaints.
 */
#include "app/led_indicator.h"

#include <QPainter>
#include <QRadialGradient>

namespace tx {

LedIndicator::LedIndicator(QWidget* parent, QColor litColor) : QWidget(parent), litColor_(litColor) {
    setMinimumSize(12, 12);
    connect(&blinkTimer_, &QTimer::timeout, this, [this] {
        blinkDark_ = !blinkDark_;
        update();
    });
}

void LedIndicator::setOn(bool on) {
    // Returns early when unchanged, so repeated setOn(true) calls keep the current blink phase.
    if (on_ == on) return;
    on_ = on;
    blinkDark_ = false;
    update();
}

void LedIndicator::setLitColor(const QColor& color) {
    litColor_ = color;
    update();
}

// An interval of zero or less stops blinking. Any call restarts the phase from not-dark.
void LedIndicator::setBlinkInterval(int intervalMs) {
    blinkDark_ = false;
    if (intervalMs <= 0)
        blinkTimer_.stop();
    else
        blinkTimer_.start(intervalMs);
    update();
}

void LedIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Subtracting 2 keeps the 1-pixel outline inside the widget. A 20×12 widget gets side 10 and a
    // square at x 5, y 1.
    const int side = qMin(width(), height()) - 2;
    const QRectF r((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    const QColor base = isLit() ? litColor_ : QColor(0x5A, 0x5A, 0x5A);
    QRadialGradient g(r.center() - QPointF(side / 5.0, side / 5.0), side / 1.4);
    g.setColorAt(0, base.lighter(isLit() ? 170 : 140));
    g.setColorAt(1, base.darker(isLit() ? 110 : 130));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(g);
    p.drawEllipse(r);
}

} // namespace tx

/*
 * Draws a horizontal slider by hand: a groove, an optional highlighted selection band, ticks, and
 * a thumb that can be hidden. Its context menu offers a reset to default_. All positions go
 * through xFor(), which maps a value linearly between the side margins.
 */
#include "app/threshold_track_bar.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionSlider>

namespace tx {

namespace {
constexpr int kMargin = 8;
}

ThresholdTrackBar::ThresholdTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(QSlider::TicksBelow);
    setMinimumHeight(30);
}

// Stores the ends in order, so setSelection(70, 20) gives the band 20 to 70. Equal ends draw no
// band.
void ThresholdTrackBar::setSelection(int start, int end) {
    selStart_ = qMin(start, end);
    selEnd_ = qMax(start, end);
    update();
}

void ThresholdTrackBar::setSliderVisible(bool visible) {
    sliderVisible_ = visible;
    update();
}

int ThresholdTrackBar::xFor(int value) const {
    const int span = maximum() - minimum();
    if (span <= 0) return kMargin;
    const double f = double(value - minimum()) / span;
    return kMargin + int(f * (width() - 2 * kMargin) + 0.5);
}

void ThresholdTrackBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int grooveY = height() / 2 - 6;
    const QRect groove(kMargin, grooveY, width() - 2 * kMargin, 6);
    p.setPen(QColor(0x8C, 0x8C, 0x8C));
    p.setBrush(isEnabled() ? Qt::white : QColor(0xF0, 0xF0, 0xF0));
    p.drawRect(groove);
    if (selEnd_ > selStart_) {
        const QRect band(QPoint(xFor(selStart_), grooveY + 1), QPoint(xFor(selEnd_), grooveY + 5));
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? QColor(0x33, 0x99, 0xFF) : QColor(0xB4, 0xB4, 0xB4));
        p.drawRect(band);
    }
    // Ticks along the bottom edge.
    p.setPen(QColor(0x70, 0x70, 0x70));
    // Uses the tick interval when set, else the page step, never less than 1. Ticks are skipped
    // entirely when they would number more than 100 intervals.
    const int step = tickInterval() > 0 ? tickInterval() : qMax(1, pageStep());
    if ((maximum() - minimum()) / step <= 100) {
        for (int v = minimum(); v <= maximum(); v += step)
            p.drawLine(xFor(v), grooveY + 12, xFor(v), grooveY + 15);
    }
    if (!sliderVisible_) return;
    const int x = xFor(value());
    QPolygon thumb;
    thumb << QPoint(x - 5, grooveY - 4) << QPoint(x + 5, grooveY - 4) << QPoint(x + 5, grooveY + 8)
          << QPoint(x, grooveY + 13) << QPoint(x - 5, grooveY + 8);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(isEnabled() ? (hasFocus() ? QColor(0x00, 0x78, 0xD7) : QColor(0xE5, 0xE5, 0xE5))
                           : QColor(0xCC, 0xCC, 0xCC));
    p.drawPolygon(thumb);
}

void ThresholdTrackBar::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* reset = menu.addAction(QString::fromUtf8(kDefaultActionText));
    reset->setEnabled(isEnabled());
    // Reset is greyed out while the widget is disabled. When chosen, setValue() emits Qt's usual
    // valueChanged if the value changes, and defaultRequested follows.
    if (menu.exec(event->globalPos()) == reset) {
        setValue(default_);
        emit defaultRequested();
    }
}

} // namespace tx

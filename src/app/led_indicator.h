#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace tx {

// A round lamp: on or off, a lit colour, optionally blinking at an interval while on. Used by the
// program previews and the input tables. UI thread only.
class LedIndicator : public QWidget {
    Q_OBJECT
public:
    explicit LedIndicator(QWidget* parent = nullptr, QColor litColor = QColor(0xE0, 0x20, 0x20));

    bool isOn() const { return on_; }
    void setOn(bool on);
    QColor litColor() const { return litColor_; }
    void setLitColor(const QColor& color);
    // 0 stops blinking; otherwise the lamp, while on, toggles every `intervalMs`.
    void setBlinkInterval(int intervalMs);
    int blinkInterval() const { return blinkTimer_.isActive() ? blinkTimer_.interval() : 0; }
    // Whether the lamp shows light right now (on, and not in the dark half of a blink).
    bool isLit() const { return on_ && !blinkDark_; }

    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool on_ = false;
    bool blinkDark_ = false;
    QColor litColor_;
    QTimer blinkTimer_;
};

} // namespace tx

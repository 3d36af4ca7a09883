#pragma once

#include <QSpinBox>

namespace tx {

// A read-only number field with its up-down: the value changes only through the arrows, the
// arrow keys and the mouse wheel, never by typing. The field takes the focus when the mouse
// enters it, so the wheel works without a click first. The edit field carries `editName` as its
// object name (the "e…" control) and the up-down `upDownName` (the "ud…" control). UI thread only.
class ValueField : public QSpinBox {
    Q_OBJECT
public:
    ValueField(const QString& editName, const QString& upDownName, QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
};

} // namespace tx

#pragma once

#include <functional>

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

    // Shows each value as `text` writes it ("Korekce: -0.03 V") instead of the bare number.
    void setTextFor(std::function<QString(int)> text);

protected:
    void enterEvent(QEnterEvent* event) override;
    QString textFromValue(int value) const override;
    // The field is never typed into: its text always stands for the current value.
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

private:
    std::function<QString(int)> textFor_;
};

} // namespace tx

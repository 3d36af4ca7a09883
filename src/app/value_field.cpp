/*
 * Turns QSpinBox into a field whose text can come from a formatter set by setTextFor. While a
 * formatter is set, the text is built from the value, parsing gives back the current value, and
 * every edit is accepted, so only stepping changes the value. Without a formatter, each override
 * passes through to QSpinBox. Hovering focuses an enabled, visible field.
 */
#include "app/value_field.h"

#include <QLineEdit>

namespace tx {

ValueField::ValueField(const QString& editName, const QString& upDownName, QWidget* parent)
    : QSpinBox(parent) {
    setObjectName(upDownName);
    lineEdit()->setObjectName(editName);
    lineEdit()->setReadOnly(true);
    setAlignment(Qt::AlignRight);
    setAccelerated(true);
}

void ValueField::setTextFor(std::function<QString(int)> text) {
    textFor_ = std::move(text);
    updateGeometry();
    // The value has not changed, so nothing else would redraw the text; writing it here shows the
    // new formatter's wording at once.
    lineEdit()->setText(textFromValue(value()));
}

QString ValueField::textFromValue(int value) const {
    return textFor_ ? textFor_(value) : QSpinBox::textFromValue(value);
}

int ValueField::valueFromText(const QString& text) const {
    return textFor_ ? value() : QSpinBox::valueFromText(text);
}

QValidator::State ValueField::validate(QString& text, int& pos) const {
    return textFor_ ? QValidator::Acceptable : QSpinBox::validate(text, pos);
}

void ValueField::enterEvent(QEnterEvent* event) {
    if (isEnabled() && isVisible()) setFocus(Qt::MouseFocusReason);
    QSpinBox::enterEvent(event);
}

} // namespace tx

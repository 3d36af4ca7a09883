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

void ValueField::enterEvent(QEnterEvent* event) {
    if (isEnabled() && isVisible()) setFocus(Qt::MouseFocusReason);
    QSpinBox::enterEvent(event);
}

} // namespace tx

/*
 * Sets one text as a widget's tool tip and status tip; the widget must be non-null.
 */
#include "app/hint.h"

#include <QWidget>

namespace tx {

void setHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

} // namespace tx

#pragma once

#include <QString>

class QWidget;

namespace tx {

// A control's hint is both its tool tip and the status-bar text shown while the mouse is over it.
void setHint(QWidget* widget, const QString& hint);

} // namespace tx

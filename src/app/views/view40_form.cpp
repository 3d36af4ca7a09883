/*
 * Builds the generation-4 lighting view under its object name; of() casts what find(widget, 4)
 * returns, so nullptr stays nullptr.
 */
#include "app/views/view40_form.h"

namespace tx {

TView40Form::TView40Form(QWidget* owner) : ModelViewForm(4, owner) {
    setObjectName(QStringLiteral("View40Form"));
}

TView40Form* TView40Form::of(const QWidget* widget) {
    return qobject_cast<TView40Form*>(find(widget, 4));
}

} // namespace tx

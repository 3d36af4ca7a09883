/*
 * Builds the generation-3 lighting view under its object name; of() casts what find(widget, 3)
 * returns, so nullptr stays nullptr.
 */
#include "app/views/view30_form.h"

namespace tx {

TView30Form::TView30Form(QWidget* owner) : ModelViewForm(3, owner) {
    setObjectName(QStringLiteral("View30Form"));
}

TView30Form* TView30Form::of(const QWidget* widget) {
    return qobject_cast<TView30Form*>(find(widget, 3));
}

} // namespace tx

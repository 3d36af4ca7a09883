#include "app/views/view40_form.h"

namespace tx {

TView40Form::TView40Form(QWidget* owner) : ModelViewForm(4, owner) {
    setObjectName(QStringLiteral("View40Form"));
}

TView40Form* TView40Form::of(const QWidget* widget) {
    const QWidget* top = widget ? widget->window() : nullptr;
    return top ? top->findChild<TView40Form*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace tx

#include "app/views/view30_form.h"

namespace tx {

TView30Form::TView30Form(QWidget* owner) : ModelViewForm(3, owner) {
    setObjectName(QStringLiteral("View30Form"));
}

TView30Form* TView30Form::of(const QWidget* widget) {
    const QWidget* top = widget ? widget->window() : nullptr;
    return top ? top->findChild<TView30Form*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace tx

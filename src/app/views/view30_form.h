#pragma once

#include "app/views/model_view_form.h"

namespace tx {

// The lighting view of the generation-3 program preview. The main window creates it hidden at
// start-up; the page finds it with of() and feeds it from its preview.
class TView30Form : public ModelViewForm {
    Q_OBJECT
public:
    explicit TView30Form(QWidget* owner);

    // The view owned by the main window that `widget` belongs to; nullptr when there is none.
    static TView30Form* of(const QWidget* widget);
};

} // namespace tx

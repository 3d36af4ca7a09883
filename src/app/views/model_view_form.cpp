/*
 * A tool window with one ModelGroupBox per view group of a generation, laid out two per row and
 * fixed to its first size. setOutputs hands each preview step to every box, and each show rewrites
 * all texts. find returns an existing form of the same generation among the direct children of a
 * widget's top-level window.
 */
#include "app/views/model_view_form.h"

#include <QGridLayout>
#include <QKeyEvent>

#include "app/views/model_group_box.h"
#include "core/modules/switch_common/model_view_rules.h"

namespace tx {

ModelViewForm::ModelViewForm(int generation, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), generation_(generation) {
    setWindowTitle(QString::fromUtf8(kModelViewCaption.data(), qsizetype(kModelViewCaption.size())));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    int k = 0;
    for (const ViewGroup& g : modelViewGroups(generation)) {
        auto* box = new ModelGroupBox(g, generation, this);
        // Fills row by row: the third group goes to row 1, column 0.
        grid->addWidget(box, k / 2, k % 2);
        groups_.push_back(box);
        ++k;
    }
    setFixedSize(sizeHint());
}

void ModelViewForm::showView() {
    // The form is centred on its owner only when it becomes visible. A form already shown stays
    // where it is, but is still raised and activated.
    if (!isVisible()) {
        if (QWidget* owner = parentWidget()) {
            QRect r(QPoint(0, 0), size());
            r.moveCenter(owner->frameGeometry().center());
            move(r.topLeft());
        }
        show();
    }
    raise();
    activateWindow();
}

void ModelViewForm::setOutputs(const std::vector<bool>& outputs, std::optional<LedColours> brightness) {
    for (ModelGroupBox* box : groups_) box->applyStep(outputs, brightness);
}

ModelViewForm* ModelViewForm::find(const QWidget* widget, int generation) {
    const QWidget* top = widget ? widget->window() : nullptr;
    if (!top) return nullptr;
    // Only direct children are searched, and the first form with the matching generation is
    // returned.
    for (ModelViewForm* view : top->findChildren<ModelViewForm*>(QString(), Qt::FindDirectChildrenOnly))
        if (view->generation() == generation) return view;
    return nullptr;
}

void ModelViewForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModelViewForm::showEvent(QShowEvent* event) {
    for (ModelGroupBox* box : groups_) box->applyTexts();
    QWidget::showEvent(event);
}

} // namespace tx

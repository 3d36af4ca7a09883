#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "core/modules/switch_common/preview.h"

namespace tx {

class ModelGroupBox;

// A lighting view: a tool window that shows a program preview on drawings of model types, one
// group per model (the tables of `modelViewGroups`). It does nothing by itself: the preview of its
// page feeds it every step through setOutputs(), whether the window is shown or not, so opening it
// shows the current step at once. Escape closes (hides) it. Created hidden and owned by the main
// window. UI thread only.
class ModelViewForm : public QWidget {
    Q_OBJECT
public:
    // `generation` 3 or 4 chooses the groups; `owner` (the main window) owns the window and is what
    // it opens centred on.
    ModelViewForm(int generation, QWidget* owner);

    int generation() const { return generation_; }

    // Makes the window visible (centred on its owner when it opens), raises and activates it.
    void showView();

    // One preview step. `outputs[j - 1]` is the on/off state of output j (four for generation 3,
    // eight for 4; a shorter list leaves the lamps of the missing outputs as they are). Each
    // ticked group copies the states to the lamps those outputs drive; unticked groups and the
    // car keep theirs. `brightness`, the preview's colours of outputs 1 and 2, dims those outputs'
    // lamps; without it they light fully.
    void setOutputs(const std::vector<bool>& outputs, std::optional<LedColours> brightness = std::nullopt);

    const std::vector<ModelGroupBox*>& groups() const { return groups_; }

protected:
    // The view of `generation` owned by the main window that `widget` belongs to; nullptr when
    // that window has none (yet).
    static ModelViewForm* find(const QWidget* widget, int generation);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int generation_;
    std::vector<ModelGroupBox*> groups_;
};

} // namespace tx

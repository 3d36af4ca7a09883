#pragma once

#include <atomic>

#include <QObject>

#include "core/protocol/operation_host.h"

namespace tx {

class TMainForm;

// The operation host of the configurator. Operations run on the runner's worker thread; every
// call that touches the window is handed to the UI thread as a queued call, in the order the
// operation made them. currentPage() and stopRequested() read values the UI thread keeps current.
class GuiOperationHost final : public QObject, public OperationHost {
    Q_OBJECT
public:
    explicit GuiOperationHost(TMainForm& form);

    void SetOperationControlsEnabled(bool enabled) override;
    void versionsChanged(const VersionOutcome& outcome) override;
    void ShowResult(const ResultMessage& message) override;
    int currentPage() const override { return currentPage_; }
    void selectPage(int page) override;
    void progress(std::size_t done, std::size_t total) override;
    bool stopRequested() override { return stop_; }

    // UI thread: the page open in the main page control; the stop click of a long loop.
    void setCurrentPage(int page) { currentPage_ = page; }
    void requestStop(bool stop) { stop_ = stop; }

signals:
    // Progress of the running operation, delivered on the UI thread.
    void progressed(qulonglong done, qulonglong total);

private:
    TMainForm& form_;
    std::atomic<int> currentPage_{20};
    std::atomic<bool> stop_{false};
};

} // namespace tx

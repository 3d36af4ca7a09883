#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

#include "core/protocol/operation_host.h"

class QObject;

namespace tx {

// The host one page's service operation runs with: everything goes to the window's host, except
// progress, which reaches `progress` on the thread of `receiver` (queued, in the order made), and
// the stop request, which is the page's own flag. Created on the UI thread, used on the worker;
// the receiver and the flag must outlive the operation (the page owns both).
class PageOperationHost final : public OperationHost {
public:
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    PageOperationHost(OperationHost& inner, QObject* receiver, Progress progress,
                      const std::atomic<bool>* stop)
        : inner_(inner), receiver_(receiver), progress_(std::move(progress)), stop_(stop) {}

    void SetOperationControlsEnabled(bool enabled) override { inner_.SetOperationControlsEnabled(enabled); }
    void setBusy(bool busy) override { inner_.setBusy(busy); }
    void versionsChanged(const VersionOutcome& outcome) override { inner_.versionsChanged(outcome); }
    void ShowResult(const ResultMessage& message) override { inner_.ShowResult(message); }
    int currentPage() const override { return inner_.currentPage(); }
    void selectPage(int page) override { inner_.selectPage(page); }
    void progress(std::size_t done, std::size_t total) override;
    bool stopRequested() override { return stop_ && stop_->load(); }

private:
    OperationHost& inner_;
    QObject* receiver_;
    Progress progress_;
    const std::atomic<bool>* stop_;
};

} // namespace tx

#include "app/operation_runner.h"

namespace tx {

OperationRunner::OperationRunner(QObject* parent) : QObject(parent) {
    thread_.setObjectName(QStringLiteral("cable-worker"));
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

OperationRunner::~OperationRunner() {
    thread_.quit();
    thread_.wait();
}

void OperationRunner::post(std::function<void()> work, std::function<void()> done) {
    ++pending_;
    // The runner outlives every running job (its destructor waits for the worker), and events
    // posted to it after it is gone are dropped by Qt.
    QMetaObject::invokeMethod(
        worker_,
        [this, work = std::move(work), done = std::move(done)]() mutable {
            if (work) work();
            // Back on the UI thread: the finishing step and the bookkeeping.
            QMetaObject::invokeMethod(
                this,
                [this, done = std::move(done)] {
                    if (done) done();
                    if (--pending_ == 0) emit idle();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace tx

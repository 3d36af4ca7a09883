#pragma once

#include <functional>

#include <QObject>
#include <QThread>

namespace tx {

// Runs the cable work (detections and module operations) one job at a time on a single worker
// thread, in the order posted, so the UI never waits on the wire and no two jobs share the cable.
// `work` runs on the worker; `done` runs afterwards on the thread that owns the runner (the UI
// thread), through the event loop. Everything the worker tells the UI meanwhile goes through
// queued signals of the caller's own. Create and post from the UI thread only.
class OperationRunner : public QObject {
    Q_OBJECT
public:
    explicit OperationRunner(QObject* parent = nullptr);
    ~OperationRunner() override; // waits for the running job, drops the ones not started

    void post(std::function<void()> work, std::function<void()> done = {});
    // True from post() until the last posted job's `done` has run.
    bool busy() const { return pending_ > 0; }
    int pending() const { return pending_; }

signals:
    // Emitted on the UI thread whenever the last pending job has finished.
    void idle();

private:
    QThread thread_;
    QObject* worker_ = nullptr; // lives on thread_
    int pending_ = 0;           // touched on the UI thread only
};

} // namespace tx

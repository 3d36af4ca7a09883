/*
 * Queues each progress report to the receiver's thread with its own copy of the callback.
 */
#include "app/service/page_operation_host.h"

#include <QMetaObject>
#include <QObject>

namespace tx {

void PageOperationHost::progress(std::size_t done, std::size_t total) {
    if (!progress_) return;
    QMetaObject::invokeMethod(
        receiver_, [progress = progress_, done, total] { progress(done, total); }, Qt::QueuedConnection);
}

} // namespace tx

/*
 * Each OperationHost call from the worker is queued onto TMainForm's thread with the form as
 * context. Arguments are captured by value into the lambda, and the host must outlive the queued
 * calls because they capture this.
 */
#include "app/gui_operation_host.h"

#include "app/main_form.h"

namespace tx {

GuiOperationHost::GuiOperationHost(TMainForm& form) : form_(form) {}

void GuiOperationHost::SetOperationControlsEnabled(bool enabled) {
    QMetaObject::invokeMethod(
        &form_, [this, enabled] { form_.SetOperationControlsEnabled(enabled); }, Qt::QueuedConnection);
}

void GuiOperationHost::versionsChanged(const VersionOutcome& outcome) {
    QMetaObject::invokeMethod(
        &form_, [this, outcome] { form_.showVersions(outcome); }, Qt::QueuedConnection);
}

void GuiOperationHost::ShowResult(const ResultMessage& message) {
    QMetaObject::invokeMethod(
        &form_, [this, message] { form_.ShowResult(message); }, Qt::QueuedConnection);
}

void GuiOperationHost::selectPage(int page) {
    QMetaObject::invokeMethod(
        &form_, [this, page] { form_.selectPage(page); }, Qt::QueuedConnection);
}

void GuiOperationHost::progress(std::size_t done, std::size_t total) {
    // Uses a signal instead of invokeMethod; the connection made elsewhere determines delivery.
    emit progressed(qulonglong(done), qulonglong(total)); // queued: the receiver lives on the UI thread
}

} // namespace tx

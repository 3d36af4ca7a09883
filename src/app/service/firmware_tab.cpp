/*
 * Drives a page's "Firmware" sub-page: a ".bin" file is loaded into the tab's own FirmwareImage,
 * and an upload sends a copy of that image through the core's uploadFirmware on the cable worker.
 * The constructor finds the sub-page's labels, gauge and buttons by their suffixed names and marks
 * open and upload available to the page lock. Progress and the final message come back to the UI
 * thread as queued calls. On telemetry boot-loader pages the upload button shows the stop caption
 * while uploading_ is set.
 */
#include "app/service/firmware_tab.h"

#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>

#include "app/module_page.h"
#include "app/prompts.h"
#include "app/service/page_operation_host.h"
#include "core/service/firmware_upload.h"
#include "core/service/service_page.h"

namespace tx {

namespace {

QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString sizeText(std::size_t bytes) {
    return QString::fromStdString(FirmwareImage::sizeText(bytes));
}

} // namespace

FirmwareTab::FirmwareTab(ModulePage& page, QWidget* subPage)
    : QObject(&page), page_(page), service_(*servicePage(page.suffix())) {
    size_ = subPage->findChild<QLabel*>(page.n("lblFileSize"));
    version_ = subPage->findChild<QLabel*>(page.n("lblFileFwVersion"));
    sent_ = subPage->findChild<QLabel*>(page.n("lblPrenesenoDat"));
    gauge_ = subPage->findChild<QProgressBar*>(page.n("ggPrubeh"));
    write_ = subPage->findChild<QPushButton*>(page.n("btnWriteFw"));
    auto* open = subPage->findChild<QPushButton*>(page.n("btnOpenFw"));
    connect(open, &QPushButton::clicked, this, &FirmwareTab::btnOpenFwClick);
    page_.setOperationAvailable(open);
    write_->setText(QString::fromLatin1(kWriteCaption));
    connect(write_, &QPushButton::clicked, this, &FirmwareTab::btnWriteFwClick);
    page_.setOperationAvailable(write_);
}

void FirmwareTab::btnOpenFwClick() {
    const QString path =
        page_.prompts().openFile(&page_, QStringLiteral("Open firmware"), QStringLiteral("FW file (*.bin)"));
    if (path.isEmpty()) return;
    // An empty string means the image loaded; anything else is the message shown after the labels
    // are reset.
    const std::string problem = image_.load(service_, path.toStdString());
    if (problem.empty()) {
        size_->setText(sizeText(image_.size()));
        version_->setText(QString::fromStdString(image_.version()));
    } else {
        size_->setText(sizeText(0));
        version_->setText(QStringLiteral("---"));
    }
    gauge_->setValue(0);
    sent_->setText(sizeText(0));
    // The upload button follows the loaded image: through the lock where it takes part in it,
    // directly on the telemetry page, whose button must stay usable as the stop button.
    if (service_.telemetryBootLoader) write_->setEnabled(image_.loaded());
    page_.refreshOperationControls();
    if (!problem.empty()) page_.prompts().error(&page_, fromUtf8(problem));
}

void FirmwareTab::btnWriteFwClick() {
    if (service_.telemetryBootLoader && uploading_) {
        stop_ = true; // the upload ends with 35 once its transfer is over
        return;
    }
    if (!image_.loaded()) {
        page_.prompts().error(&page_, fromUtf8(service_.noFirmwareText));
        return;
    }
    // Other pages ask first; answering No returns before the flags or gauge change.
    if (!service_.telemetryBootLoader &&
        !page_.prompts().question(&page_, fromUtf8(firmwareWarningText(service_))))
        return;

    stop_ = false;
    if (service_.telemetryBootLoader) {
        uploading_ = true;
        write_->setText(QString::fromLatin1(kStopCaption));
    }
    gauge_->setValue(0);
    sent_->setText(sizeText(0));
    // The worker uploads a snapshot, so opening another file mid-upload leaves the running
    // transfer untouched.
    auto image = std::make_shared<const FirmwareImage>(image_);
    const ServicePage* service = &service_;
    page_.startOperation([this, image, service](Session& session, OperationHost& host) {
        PageOperationHost pageHost(
            host, this, [this](std::size_t sent, std::size_t total) { showProgress(sent, total); }, &stop_);
        const FirmwareUploadOutcome out = uploadFirmware(session, pageHost, *service, *image);
        // Converted on the worker, then queued to uploadFinished on the UI thread.
        const QString message = fromUtf8(out.message);
        QMetaObject::invokeMethod(
            this, [this, message] { uploadFinished(message); }, Qt::QueuedConnection);
    });
}

void FirmwareTab::showProgress(std::size_t sent, std::size_t total) {
    // The maximum is at least 1 so a total of 0 still gives a valid range; the value is clamped,
    // e.g. sent 300 of 256 shows 256.
    gauge_->setMaximum(int(std::max<std::size_t>(total, 1)));
    gauge_->setValue(int(std::min(sent, total)));
    sent_->setText(sizeText(sent));
}

void FirmwareTab::uploadFinished(const QString& message) {
    if (service_.telemetryBootLoader) {
        uploading_ = false;
        write_->setText(QString::fromLatin1(kWriteCaption));
    }
    // An empty message means the upload succeeded, so no dialog appears.
    if (!message.isEmpty()) page_.prompts().error(&page_, message);
}

} // namespace tx

#pragma once

#include <atomic>

#include <QObject>

#include "core/service/firmware_image.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace tx {

class ModulePage;
struct ServicePage;

// The handlers of a page's "Firmware" sub-page over the core's upload: loading a ".bin" image
// (`btnOpenFw`N), the upload (`btnWriteFw`N) with its progress after every block, and on the
// telemetry page the upload button that doubles as "Stop FW". The loaded image belongs to this
// page alone. Owned by the page (a child object). UI thread only, except that the running upload
// reads the stop flag from the worker.
class FirmwareTab : public QObject {
    Q_OBJECT
public:
    // `subPage` is the "Firmware" sub-page the page has laid out; its controls are found by name.
    FirmwareTab(ModulePage& page, QWidget* subPage);

    void btnOpenFwClick();
    void btnWriteFwClick();

    static constexpr const char* kWriteCaption = "Write FW";
    static constexpr const char* kStopCaption = "Stop FW";

private:
    void showProgress(std::size_t sent, std::size_t total);
    void uploadFinished(const QString& message);

    ModulePage& page_;
    const ServicePage& service_;
    FirmwareImage image_;
    QLabel* size_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* sent_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QPushButton* write_ = nullptr;
    bool uploading_ = false; // the telemetry upload runs: its button stops it
    std::atomic<bool> stop_{false};
};

} // namespace tx

#pragma once

#include <atomic>
#include <filesystem>

#include "app/module_page.h"

namespace tx {

class AdcCalibrationGroup;
class TelemetryConfigEditor;

// The telemetry module page (suffix 10): the configuration editor with its read, write and
// Default buttons, the "Servis" sub-page with the live analogue inputs and their calibration
// beside the memory grid, and the firmware upload. The configuration operations and the live
// reading run on the window's cable worker; readings reach the page through a queued signal. The
// page is filled from "ostrel_v10.ini" when the window lends it its services, and stores the record
// there after a confirmed write. UI thread only.
class TelemetryPage : public ModulePage {
    Q_OBJECT
public:
    explicit TelemetryPage(QWidget* parent = nullptr);

    TelemetryConfigEditor* configEditor() const { return editor_; }
    AdcCalibrationGroup* adcGroup() const { return adc_; }
    std::filesystem::path settingsPath() const;
    bool adcReading() const { return reading_; }

    // Handlers of the operation and Default buttons.
    void btnREADCFG10Click();
    void btnWRTCFG10Click();
    void btnDefault10Click();
    // Starts the live reading, or asks the running one to stop after its current cycle.
    void btnReadAdc10Click();

    void stopLongOperations() override;

signals:
    // One live reading, emitted on the cable worker: the six fields as the module sent them.
    void adcFieldsRead(const QStringList& fields);

protected:
    void servicesAttached() override;

private:
    void adcFinished();

    TelemetryConfigEditor* editor_;
    AdcCalibrationGroup* adc_ = nullptr;
    bool reading_ = false;          // the live reading runs (UI thread)
    std::atomic<bool> stop_{false}; // the second click; polled by the loop on the worker
};

} // namespace tx

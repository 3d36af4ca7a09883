/*
 * Wires the telemetry module page. It holds the configuration editor, the ADC calibration group
 * inserted into the Service sub-page, and the read, write and Default buttons. Configuration reads
 * and writes run through startOperation on the cable worker, and their completion lambdas update
 * the editor on the UI thread. The live ADC loop also runs on the worker. It polls the atomic
 * stop_, emits each reading through a queued signal, and queues adcFinished() when it ends.
 * reading_ changes only on the UI thread.
 */
#include "app/telemetry_page.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/page_operation.h"
#include "app/prompts.h"
#include "app/service/page_operation_host.h"
#include "app/telemetry/adc_calibration_group.h"
#include "app/telemetry/telemetry_config_editor.h"
#include "core/modules/switch_common/program_rules.h"
#include "core/modules/telemetry/telemetry_adc.h"
#include "core/modules/telemetry/telemetry_operations.h"
#include "core/modules/telemetry/telemetry_rules.h"
#include "core/modules/telemetry/telemetry_tables.h"
#include "core/protocol/result_codes.h"

namespace tx {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

TelemetryPage::TelemetryPage(QWidget* parent)
    : ModulePage(10, QStringLiteral("Ostrel v1.0"), QStringLiteral("Telemetrický modul"), parent),
      editor_(new TelemetryConfigEditor(this)) {
    placeEditor(addConfigurationPage(), editor_);
    addServicePage(true);
    // The telemetry upload button doubles as its stop button and stays outside the lock.
    addFirmwarePage(QStringLiteral("BitBtn11"), false);

    QWidget* service = settingsTabs()->widget(serviceTab());
    // The group shares the page's memory grid, so its put and take buttons act on the same image
    // the Service write sends.
    adc_ = new AdcCalibrationGroup(grid_, service);
    editorArea(service)->insertWidget(1, adc_);
    adc_->setWarn([this](const QString& text) { prompts().warning(this, text); });
    // Its own second click stops the loop, so the button stays usable while the pages are locked;
    // once stopping, it waits with the others for the loop's last cycle.
    registerStopControl(adc_->readButton(), [this] { return reading_ && !stop_; });
    connect(adc_->readButton(), &QPushButton::clicked, this, &TelemetryPage::btnReadAdc10Click);
    setOperationAvailable(adc_->readButton());
    // Queued, with adc_ as the context, so the lambda runs on the UI thread although the signal is
    // emitted on the worker.
    connect(
        this, &TelemetryPage::adcFieldsRead, adc_,
        [this](const QStringList& f) {
            AdcFields fields;
            // Copies at most six fields. If fewer arrive, the remaining entries of fields keep
            // their default values.
            for (int i = 0; i < 6 && i < f.size(); ++i) fields.field[std::size_t(i)] = f[i].toStdString();
            adc_->showReading(fields);
        },
        Qt::QueuedConnection);

    editor_->setWarn([this](const QString& text) { prompts().warning(this, text); });
    auto connectOperation = [this](const QString& name, void (TelemetryPage::*handler)()) {
        auto* button = findChild<QPushButton*>(name);
        connect(button, &QPushButton::clicked, this, handler);
        setOperationAvailable(button);
    };
    connectOperation(n("btnREADCFG"), &TelemetryPage::btnREADCFG10Click);
    connectOperation(n("btnWRTCFG"), &TelemetryPage::btnWRTCFG10Click);
    // The window keeps this page's Default button hidden in every start-up mode; it works if shown.
    connect(defaultsButton(), &QPushButton::clicked, this, &TelemetryPage::btnDefault10Click);
    defaultsButton()->setEnabled(true);
}

std::filesystem::path TelemetryPage::settingsPath() const {
    return std::filesystem::path(settingsDir().toStdString()) / std::string(kTelemetrySettingsFile);
}

void TelemetryPage::servicesAttached() {
    loadTelemetrySettings(settingsPath(), editor_->values());
    editor_->valuesReplaced();
}

void TelemetryPage::btnWRTCFG10Click() {
    // The warning check runs before any cable work. A warning aborts the write with nothing
    // started.
    if (std::optional<std::string_view> warning = telemetryWriteWarning(editor_->values())) {
        prompts().warning(this, qs(*warning));
        return;
    }
    // The path is computed here and captured by value, so the worker never calls back into the
    // page for it.
    const std::filesystem::path file = settingsPath();
    startOperation(onWorker(
        this, editor_->values(),
        [file](Session& s, OperationHost& h, BlockValues& b) { return writeTelemetryConfig(s, h, b, file); },
        [this](const auto& o) {
            if (o.result.settingsError) prompts().error(this, qs(*o.result.settingsError));
        }));
}

void TelemetryPage::btnREADCFG10Click() {
    startOperation(onWorker(
        this, editor_->values(),
        [](Session& s, OperationHost& h, BlockValues& b) { return readTelemetryConfig(s, h, b); },
        [this](const auto& o) {
            // The block replaces the editor's values only when the read reports kResultConfigRead.
            // Any other code leaves the form as it was.
            if (o.result.code != kResultConfigRead) return;
            editor_->values() = o.block;
            editor_->valuesReplaced();
        }));
}

void TelemetryPage::btnDefault10Click() {
    if (!prompts().question(this, qs(kDefaultsQuestion))) return;
    // Only the start-altitude handler runs afterwards. It sets last_ to UseDefault and refreshes
    // the rules.
    editor_->values().applyDefaults();
    editor_->cbDefaultAltitude10Change();
    prompts().information(this, qs(kTelemetryDefaultsDone));
}

void TelemetryPage::btnReadAdc10Click() {
    // While reading_ is true, this click is a stop request. The flag is set on the UI thread
    // before the worker starts, so a fast second click is never taken for a new start.
    if (reading_) {
        // The loop ends after its current cycle; the button shows at once that it will.
        stop_ = true;
        adc_->showRunning(false);
        refreshOperationControls();
        return;
    }
    reading_ = true;
    stop_ = false;
    adc_->showRunning(true);
    startOperation([this](Session& session, OperationHost& host) {
        // stop_ is handed by address, so the loop sees the second click between cycles.
        PageOperationHost pageHost(host, this, {}, &stop_);
        runLiveAdc(session, pageHost, [this](const AdcFields& f) {
            QStringList fields;
            for (const std::string& s : f.field) fields << QString::fromStdString(s);
            emit adcFieldsRead(fields);
        });
        // adcFinished() is queued back to the UI thread, because reading_ and the widgets must not
        // be touched from the worker.
        QMetaObject::invokeMethod(
            this, [this] { adcFinished(); }, Qt::QueuedConnection);
    });
}

void TelemetryPage::stopLongOperations() {
    // Only asks the loop to stop. reading_ stays true until the queued adcFinished() runs.
    if (reading_) btnReadAdc10Click();
}

void TelemetryPage::adcFinished() {
    reading_ = false;
    adc_->showRunning(false);
    // Recomputes the controls, so the stop predicate, now false, and the locked buttons are
    // re-evaluated.
    refreshOperationControls();
}

} // namespace tx

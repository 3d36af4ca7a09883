#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>

#include <QMainWindow>
#include <QTimer>

#include "app/about_page.h"
#include "app/app_settings.h"
#include "app/module_page.h"
#include "app/operation_runner.h"
#include "app/start_options.h"
#include "core/link/cable_detection.h"
#include "core/link/d2xx_unit.h"
#include "core/link/usb_watcher.h"
#include "core/protocol/session.h"

class QLabel;
class QSocketNotifier;
class QTabWidget;

namespace tx {

class CableDriver;
class GuiOperationHost;
class ModulePage;
class OperationHost;
class Prompts;
struct ResultMessage;
class TraceLog;
struct VersionOutcome;

// What the main window is built from. The driver, the prompts and the trace must outlive the
// window.
struct MainFormContext {
    CableDriver* driver = nullptr;
    Prompts* prompts = nullptr;
    TraceLog* trace = nullptr; // --trace: every byte of the cable goes here (from the worker)
    StartOptions options;
    AboutPage::UrlOpener openUrl; // empty: QDesktopServices
    bool watchUsb = true;         // false in tests: no udev monitor
};

// The main window: the page control `pcSelect` with the six module pages and the About page, the
// cable state and its detection, the page lock over all pages, the USB watcher and the runner
// that keeps cable work off the UI thread. It knows the pages' frames (cable and module groups,
// lock), never their editors. UI thread only.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(MainFormContext context, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Module page by suffix (10, 20, 30, 40, 50, 60); nullptr for another number.
    ModulePage* page(int suffix) const;
    QTabWidget* pcSelect() const { return pcSelect_; }
    const CableState& cableState() const { return cable_; }
    OperationRunner& runner() { return runner_; }
    Prompts& prompts() { return *prompts_; }
    const QString& settingsDir() const { return settingsDir_; }

    // Whether the original receive timing is in force: the stored choice or --compat-timing.
    bool compatTiming() const { return options_.compatTiming || settings_.compatTiming; }
    // The About page's check box: stores the choice in the configurator's settings file (an error
    // box when it cannot be written; the choice then still holds for this run) and applies it
    // from the next cable job on.
    void setStoredCompatTiming(bool on);
    // The session's transport. Worker thread only, or the UI thread while the runner is idle.
    Transport& transport() { return session_.transport(); }

    // The page lock over all six pages.
    void SetOperationControlsEnabled(bool enabled);
    // Queues a cable detection on the worker; a detection already waiting to start is not
    // queued twice. The pages show the outcome when it is done.
    void DetectCable();
    // Runs a module operation on the worker thread with the session and the window's host. The
    // pages are locked at once, so no second click can queue another operation meanwhile.
    void runOperation(Operation operation);
    // What the host hands over from the worker, on the UI thread.
    void showVersions(const VersionOutcome& outcome);
    void ShowResult(const ResultMessage& message);
    // Opens a module page (suffix) on its first sub-page.
    void selectPage(int page);
    GuiOperationHost& host() { return *host_; }

    // A USB device came or went: the detection runs once the burst of events has been quiet.
    void usbEvent();
    // Shows the start-up functions of `modes` (service and firmware sub-pages, defaults buttons).
    void applyStartupModes(const StartupModes& modes);

    static constexpr int kClientWidth = 996;
    static constexpr int kClientHeight = 790;

signals:
    // A detection's outcome has been shown on the pages.
    void cableDetected();
    // The page lock was applied (false) or lifted (true).
    void operationControlsChanged(bool enabled);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void firstActivation();
    void detect(bool warnIfMissing);
    void showDetection(const CableDetection& detection, bool warnIfMissing);
    void openUrl(const QUrl& url);
    // Every cable job goes through here: it carries the timing choice of the moment it was posted
    // to the worker and sets it on the transport there, so the flag never changes under a running
    // exchange.
    void post(std::function<void()> work, std::function<void()> done = {});
    void showCompatTiming();

    CableDriver* driver_;
    Prompts* prompts_;
    StartOptions options_;
    AboutPage::UrlOpener openUrl_;
    bool watchUsb_;
    QString settingsDir_;
    AppSettings settings_;

    D2xxUnit unit_;    // used on the worker thread only
    Session session_;  // used on the worker thread only
    CableState cable_; // the UI thread's copy of the latest detection
    std::unique_ptr<GuiOperationHost> host_;
    bool leftCommMode_ = false;
    QTabWidget* pcSelect_ = nullptr;
    AboutPage* about_ = nullptr;
    QLabel* lblCompatTiming_ = nullptr;
    std::map<int, ModulePage*> pages_;
    OperationRunner runner_;
    std::atomic<bool> detectionWaiting_{false};
    bool activated_ = false;
    bool shown_ = false;
    bool closePending_ = false;

    std::unique_ptr<UsbWatcher> watcher_;
    QSocketNotifier* usbNotifier_ = nullptr;
    UsbEventDebouncer debouncer_;
    QTimer debounceTimer_;
};

// Where the settings files live (the core's rule): --settings-dir when given, else beside the
// program when that folder is writable, else $XDG_CONFIG_HOME/txconfig.
QString resolveSettingsDir(const StartOptions& options);

} // namespace tx

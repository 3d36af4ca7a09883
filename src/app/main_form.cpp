/*
 * Builds the main window and sends all of its cable work through one runner: the pages hand
 * operations to runOperation, detections go through detect, and both end in post, which carries
 * the compatibility-timing choice to the worker with each job. Results come back on the UI thread,
 * either through a job's done callback (showDetection) or through the host and the reporter, which
 * queue message boxes onto the UI thread. USB hot-plug events are debounced by a single-shot timer
 * before a detection is queued. The first activation applies the start-up modes and runs the one
 * detection that warns of a missing cable. Closing waits for busy work and then for a final job
 * that leaves communication mode.
 */
#include "app/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTabWidget>

#include "app/gui_operation_host.h"
#include "app/module_page.h"
#include "app/prompts.h"
#include "app/sound_page.h"
#include "app/switch3_page.h"
#include "app/switch4_page.h"
#include "app/switch5_page.h"
#include "app/switch6_page.h"
#include "app/telemetry_page.h"
#include "app/views/view30_form.h"
#include "app/views/view40_form.h"
#include "core/link/clock.h"
#include "core/link/trace_log.h"
#include "core/protocol/auto_detection.h"
#include "core/protocol/handshake.h"
#include "core/protocol/operation_host.h"
#include "core/protocol/result_codes.h"
#include "core/settings/settings_location.h"

namespace tx {

namespace {

// Buttons that need a service read or a loaded firmware file first: a supported cable unlocks
// the pages, and these stay disabled until then.
constexpr const char* kNeedServiceData[] = {
    "btnWriteFw20", "btnServiceWrite30", "btnSaveEEPFile30", "btnServiceWrite40", "btnSaveEEPFile40",
    "btnWriteFw40", "btnServiceWrite50", "btnSaveEEPFile50", "btnServiceWrite60", "btnSaveEEPFile60",
};

// QString::fromStdString reads the bytes as UTF-8, so the core's texts keep their Czech
// characters.
QString fromUtf8(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// An empty --settings-dir leaves the override unset, and the core's rule then decides from the
// program's own folder.
QString resolveSettingsDir(const StartOptions& options) {
    std::optional<std::filesystem::path> overrideDir;
    if (!options.settingsDir.isEmpty()) overrideDir = options.settingsDir.toStdString();
    const std::filesystem::path dir =
        settingsDirectory(overrideDir, QCoreApplication::applicationDirPath().toStdString());
    return QString::fromStdString(dir.string());
}

// The initialiser order depends on the header's member order. settingsDir_ is computed from
// options_ before settings_ loads from it, and unit_ wraps *driver_ before session_ wraps unit_.
// context.driver is dereferenced at once, so it must not be null.
TMainForm::TMainForm(MainFormContext context, QWidget* parent)
    : QMainWindow(parent), driver_(context.driver), prompts_(context.prompts),
      options_(std::move(context.options)), openUrl_(std::move(context.openUrl)), watchUsb_(context.watchUsb),
      settingsDir_(resolveSettingsDir(options_)), settings_(loadAppSettings(settingsDir_.toStdString())),
      unit_(*driver_), session_(unit_), host_(std::make_unique<GuiOperationHost>(*this)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("TX Config %1").arg(QStringLiteral(TX_VERSION)));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    // Failing driver calls are reported from the worker; the box is shown on the UI thread.
    unit_.setReporter([this](const std::string& text) {
        // The text is copied into the queued lambda by value, so the box does not depend on the
        // worker's string still existing. The queued connection runs the box on the UI thread's
        // event loop.
        const QString message = fromUtf8(text);
        QMetaObject::invokeMethod(
            this, [this, message] { prompts_->error(this, message); }, Qt::QueuedConnection);
    });

    // The trace is written on the worker, one job at a time; nothing else touches it.
    if (TraceLog* trace = context.trace) {
        // start is given the transport clock's current time before the callback is installed. The
        // lambda keeps the raw pointer, so the trace must outlive the session.
        Transport& link = session_.transport();
        trace->start(link.clock().nowMs());
        link.setTrace([trace](std::uint64_t t, TraceKind kind, std::string_view bytes) {
            trace->record(t, kind, bytes);
        });
    }

    pcSelect_ = new QTabWidget(this);
    pcSelect_->setObjectName(QStringLiteral("pcSelect"));
    pcSelect_->setTabPosition(QTabWidget::West);
    // The array order is the tab order. Each suffix keys pages_; a duplicate suffix would replace
    // the earlier map entry while both tabs stayed.
    const std::pair<ModulePage*, const char*> pages[] = {
        {new SoundPage(pcSelect_), "TabSheet15"},   {new Switch3Page(pcSelect_), "TabSheet1"},
        {new Switch4Page(pcSelect_), "TabSheet2"},  {new Switch5Page(pcSelect_), "TabSheet11"},
        {new Switch6Page(pcSelect_), "TabSheet24"}, {new TelemetryPage(pcSelect_), "TabSheet20"},
    };
    for (const auto& [p, sheet] : pages) {
        p->setObjectName(QString::fromLatin1(sheet));
        pcSelect_->addTab(p, p->caption());
        pages_[p->suffix()] = p;
        // attach gives the page a way into runOperation, the shared prompts and the settings
        // folder.
        p->attach({[this](Operation op) { runOperation(std::move(op)); }, prompts_, settingsDir_});
        connect(p, &ModulePage::autodetectClicked, this, [this] {
            runOperation([](Session& session, OperationHost& host) { AutoDetect(session, host); });
        });
        // Marking the autodetect button available does not enable it yet: applyLock also needs the
        // page lock lifted, which happens only when a detection unlocks.
        p->setOperationAvailable(p->autodetectButton());
        connect(p, &ModulePage::downloadClicked, this,
                [this] { openUrl(AboutPage::downloadUrl(QStringLiteral(TX_WEB_ADDRESS))); });
        // The service and firmware functions stay hidden unless a start-up mode shows them.
        if (p->serviceTab() >= 0) p->settingsTabs()->setTabVisible(p->serviceTab(), false);
        if (p->firmwareTab() >= 0) p->settingsTabs()->setTabVisible(p->firmwareTab(), false);
    }
    // The About page opens links through openUrl, so an opener supplied in the context serves it
    // too.
    about_ = new AboutPage(
        QStringLiteral(TX_WEB_ADDRESS), [this](const QUrl& url) { openUrl(url); }, pcSelect_);
    about_->setObjectName(QStringLiteral("TabSheet8"));
    pcSelect_->addTab(about_, QStringLiteral("O programu"));
    connect(about_, &AboutPage::compatTimingToggled, this, &TMainForm::setStoredCompatTiming);
    pcSelect_->setCurrentIndex(0);
    setCentralWidget(pcSelect_);
    // Message 31 names the hardware of the page open in the main page control.
    connect(pcSelect_, &QTabWidget::currentChanged, this, [this](int) {
        // The About page fails the cast, so switching to it leaves the host's current page
        // unchanged.
        if (auto* p = qobject_cast<ModulePage*>(pcSelect_->currentWidget()))
            host_->setCurrentPage(p->suffix());
    });

    // The lighting views: hidden tool windows that the program pages show and feed.
    new TView30Form(this);
    // Both views are owned by the window as their Qt parent, so no pointer is kept here.
    new TView40Form(this);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    lblCompatTiming_ = new QLabel(QStringLiteral("Původní časování komunikace"), statusBar());
    lblCompatTiming_->setObjectName(QStringLiteral("lblCompatTiming"));
    statusBar()->addPermanentWidget(lblCompatTiming_);
    showCompatTiming();

    // Every page starts locked; only a detection that decides Unlock lifts the lock.
    SetOperationControlsEnabled(false);
    setFixedSize(kClientWidth, kClientHeight);
    // Without a primary screen (for example, with no display), the window keeps its default
    // position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }

    debounceTimer_.setSingleShot(true);
    connect(&debounceTimer_, &QTimer::timeout, this, [this] {
        // More events may have arrived while the timer ran and moved the due time later. In that
        // case the timer is restarted for the rest of the wait: with dueAt at 1500 and now at
        // 1300, it runs again for 200 ms.
        const std::uint64_t now = systemClock().nowMs();
        if (debouncer_.takeDue(now))
            DetectCable();
        else if (debouncer_.pending())
            debounceTimer_.start(int(debouncer_.dueAt() - now));
    });
    connect(&runner_, &OperationRunner::idle, this, [this] {
        // This matches the single override cursor set when a job was posted to an empty runner. A
        // pending close resumes here, and close() enters closeEvent again.
        QApplication::restoreOverrideCursor();
        if (closePending_) close();
    });
}

TMainForm::~TMainForm() {
    // The runner waits for the running job as it goes; a live loop must not run on meanwhile.
    for (auto& [suffix, p] : pages_) p->stopLongOperations();
}

ModulePage* TMainForm::page(int suffix) const {
    auto it = pages_.find(suffix);
    return it == pages_.end() ? nullptr : it->second;
}

void TMainForm::SetOperationControlsEnabled(bool enabled) {
    for (auto& [suffix, p] : pages_) p->setOperationControlsEnabled(enabled);
    emit operationControlsChanged(enabled);
}

void TMainForm::applyStartupModes(const StartupModes& modes) {
    // Production mode implies both the service and the firmware sub-pages.
    const bool service = modes.service || modes.production;
    const bool firmware = modes.firmware || modes.production;
    for (auto& [suffix, p] : pages_) {
        if (service && p->serviceTab() >= 0) p->settingsTabs()->setTabVisible(p->serviceTab(), true);
        // The sound module's firmware sub-page is for the maker only: no mode shows it.
        if (firmware && suffix != 20 && p->firmwareTab() >= 0)
            p->settingsTabs()->setTabVisible(p->firmwareTab(), true);
        if (modes.production && suffix != 10) {
            // The button is only shown here; it was created disabled and this does not enable it.
            p->defaultsButton()->show();
        }
    }
}

void TMainForm::DetectCable() {
    detect(false);
}

void TMainForm::detect(bool warnIfMissing) {
    // A detection that has not started yet will see the newest state anyway; the one at start
    // always runs, since it alone warns.
    if (detectionWaiting_.exchange(true) && !warnIfMissing) return;
    // The visibility is read here on the UI thread and passed to the worker by value.
    const bool visible = isVisible();
    // The result is shared between the two lambdas: the worker fills it, and the done callback
    // reads it later on the UI thread.
    auto result = std::make_shared<CableDetection>();
    // The cursor is set only when the runner is empty, because the idle handler restores it once.
    if (runner_.pending() == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    post(
        [this, result, visible] {
            detectionWaiting_ = false;
            *result = session_.detectCable(visible);
        },
        [this, result, warnIfMissing] { showDetection(*result, warnIfMissing); });
}

void TMainForm::showDetection(const CableDetection& d, bool warnIfMissing) {
    // The order of the steps below is the order in which the user sees the outcome: labels first,
    // then errors, then the lock and its warning, then the open problem, and the missing-cable
    // warning last.
    applyDetection(cable_, d);
    if (d.labelsChanged) {
        for (auto& [suffix, p] : pages_) {
            p->showCable(d.labels);
            if (d.clearModuleLabels) p->clearModuleVersions();
        }
    }
    for (const std::string& e : d.errors) prompts_->error(this, fromUtf8(e));
    switch (d.lock) {
    case LockDecision::Unchanged:
        break;
    case LockDecision::Lock:
        if (!d.firmwareWarning.empty()) prompts_->warning(this, fromUtf8(d.firmwareWarning));
        SetOperationControlsEnabled(false);
        break;
    case LockDecision::Unlock:
        SetOperationControlsEnabled(true);
        // A fresh unlock has no service data or loaded firmware yet, so these buttons are switched
        // off again after the page lock has enabled them.
        for (const char* name : kNeedServiceData)
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(false);
        break;
    }
    if (!d.openProblem.empty()) prompts_->error(this, fromUtf8(d.openProblem));
    emit cableDetected();
    // A cable index of -1 means no cable was found; only the start-up detection reports that.
    if (warnIfMissing && d.cableIndex == -1)
        prompts_->stripeWarning(this, QString::fromUtf8(kCableNotFoundTitle),
                                QString::fromUtf8(kCableNotFoundWarning));
}

void TMainForm::runOperation(Operation operation) {
    // Locking before posting keeps a second click from queueing another operation. Nothing here
    // lifts the lock again.
    SetOperationControlsEnabled(false);
    if (runner_.pending() == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    post([this, operation = std::move(operation)] { operation(session_, *host_); });
}

void TMainForm::post(std::function<void()> work, std::function<void()> done) {
    runner_.post(
        [this, compat = compatTiming(), work = std::move(work)] {
            session_.transport().setCompatTiming(compat);
            work();
        },
        std::move(done));
}

void TMainForm::setStoredCompatTiming(bool on) {
    // The display is updated before storing, so a failed write still shows and applies the choice
    // for this run.
    settings_.compatTiming = on;
    showCompatTiming();
    if (auto error = storeAppSettings(settingsDir_.toStdString(), settings_))
        prompts_->error(this, fromUtf8(*error));
}

void TMainForm::showCompatTiming() {
    about_->showCompatTiming(settings_.compatTiming, options_.compatTiming);
    // The label shows when either the stored choice or the command-line switch is on; the About
    // page gets the two separately.
    lblCompatTiming_->setVisible(compatTiming());
}

void TMainForm::showVersions(const VersionOutcome& outcome) {
    for (auto& [suffix, p] : pages_) {
        // Every page gets the same version labels, whichever page ran the operation.
        p->showModuleVersions(fromUtf8(outcome.hardwareLabel), fromUtf8(outcome.firmwareLabel),
                              outcome.firmwareRed);
        if (outcome.adjustments) p->applyVersionAdjustments(*outcome.adjustments);
    }
}

void TMainForm::ShowResult(const ResultMessage& message) {
    if (message.icon == ResultIcon::Information)
        prompts_->information(this, fromUtf8(message.text));
    else
        prompts_->error(this, fromUtf8(message.text));
}

void TMainForm::selectPage(int suffix) {
    ModulePage* p = page(suffix);
    // A suffix with no page is ignored. The first sub-page is selected before the page is brought
    // forward.
    if (!p) return;
    p->settingsTabs()->setCurrentIndex(0);
    pcSelect_->setCurrentWidget(p);
}

void TMainForm::usbEvent() {
    const std::uint64_t now = systemClock().nowMs();
    debouncer_.eventAt(now);
    // Each event restarts the timer from the new due time, so a burst of events keeps pushing the
    // detection later.
    debounceTimer_.start(int(debouncer_.dueAt() - now));
}

bool TMainForm::event(QEvent* e) {
    // WindowActivate can arrive again before the zero-delay call has run, so several calls may be
    // queued; firstActivation's own check drops the extra ones.
    if (e->type() == QEvent::WindowActivate && !activated_) {
        // Runs once, after the window has painted.
        QTimer::singleShot(0, this, [this] { firstActivation(); });
    }
    return QMainWindow::event(e);
}

void TMainForm::firstActivation() {
    if (activated_) return;
    applyStartupModes(startupModes(options_.plainArgs));
    repaint();
    // Only the detection at start warns that no cable is there.
    detect(true);
    // activated_ is set only after the warning detection has been posted, so a second activation
    // cannot run the start-up steps again.
    activated_ = true;
}

void TMainForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The watcher is created only on the first show, and not at all when watchUsb_ is false.
    if (shown_) return;
    shown_ = true;
    if (!watchUsb_) return;
    // The callback ignores whether a device came or went; any change leads to the same debounced
    // detection.
    watcher_ = std::make_unique<UsbWatcher>([this](bool, const std::string&) { usbEvent(); });
    if (watcher_->valid()) {
        // The notifier fires when the watcher's descriptor is readable, and dispatch then delivers
        // the event to the callback above.
        usbNotifier_ = new QSocketNotifier(watcher_->fd(), QSocketNotifier::Read, this);
        connect(usbNotifier_, &QSocketNotifier::activated, this, [this] { watcher_->dispatch(); });
    }
}

void TMainForm::closeEvent(QCloseEvent* e) {
    // Closing waits for the cable work in progress; the window closes once it is done.
    if (runner_.busy()) {
        closePending_ = true;
        for (auto& [suffix, p] : pages_) p->stopLongOperations();
        statusBar()->showMessage(QStringLiteral("Čekám na dokončení probíhající operace…"));
        e->ignore();
        return;
    }
    // A module left in communication mode is told "END" before the window goes.
    if (!leftCommMode_) {
        // The flag is set before posting, so the second pass skips this step. That pass is
        // triggered by the idle handler after LeaveCommMode has run, and it then accepts the
        // close.
        leftCommMode_ = true;
        closePending_ = true;
        post([this] { LeaveCommMode(session_); });
        e->ignore();
        return;
    }
    // The notifier is disabled before the watcher it reads from is destroyed.
    if (usbNotifier_) usbNotifier_->setEnabled(false);
    watcher_.reset();
    e->accept();
}

void TMainForm::openUrl(const QUrl& url) {
    // An empty opener from the context falls back to the desktop's handler.
    if (openUrl_)
        openUrl_(url);
    else
        QDesktopServices::openUrl(url);
}

} // namespace tx

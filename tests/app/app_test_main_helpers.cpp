/*
 * Shared helpers for the window tests. A single QApplication is created on the offscreen platform
 * and never deleted. waitFor polls the event loop until a condition holds or a time limit runs
 * out. Scripted prompts record every box and hand out answers from the front of their lists.
 * FormFixture builds the main window over the scripted driver in a settings folder of its own, and
 * counts cableDetected signals so that start and usbEventAndWait can wait for a new detection.
 */
#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "app_test.h"

namespace tx::test {

void ensureApplication() {
    if (QApplication::instance()) return;
    // argc and argv are static because QApplication keeps references to them for its whole life,
    // so locals would dangle once this function returned.
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    // The platform variable has to be set before the QApplication is constructed, because that is
    // when Qt reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The instance is never deleted and lasts for the process; later calls return early because
    // instance() is then non-null.
    new QApplication(argc, argv);
}

bool waitFor(const std::function<bool()>& done, int limitMs) {
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        // Each round handles up to 20 ms of events and then sleeps 1 ms; the deadline is checked
        // before each round, so a timeout can overrun by about one round and only returns false,
        // leaving it to the caller to fail the test.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

bool ScriptedPrompts::question(QWidget*, const QString& text) {
    show({"question", {}, text});
    // An empty script answers No, so a question nobody planned for declines rather than going
    // ahead.
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.erase(answers.begin());
    return a;
}

QString ScriptedPrompts::nextFile() {
    if (files.empty()) return {};
    QString f = files.front();
    files.erase(files.begin());
    return f;
}

ScriptedDriver::Device supportedCable() {
    return {"TX_BRIDGE v2.0", "TXB00417", true, 0};
}
ScriptedDriver::Device oldCable() {
    return {"TX_BRIDGE v1.5", "TXB00012", true, 0};
}

FormFixture::FormFixture(QStringList args, std::vector<ScriptedDriver::Device> devices, CableDriver* cable) {
    ensureApplication();
    driver.devices = std::move(devices);
    MainFormContext c;
    c.driver = cable ? cable : &driver;
    c.prompts = &prompts;
    c.options.plainArgs = std::move(args);
    c.options.settingsDir = settings.path();
    // Opened links are recorded instead of being passed to a browser, so tests can check the URLs.
    c.openUrl = [this](const QUrl& url) { openedUrls.push_back(url); };
    c.watchUsb = false;
    form = std::make_unique<TMainForm>(std::move(c));
    // Counting detections is what start and usbEventAndWait wait on; nothing else in the fixture
    // observes detection.
    QObject::connect(form.get(), &TMainForm::cableDetected, [this] { ++detections; });
}

FormFixture::~FormFixture() {
    // Waits for any cable job to finish before the form is destroyed, so a job started by a test
    // is not still running against a deleted window.
    waitFor([this] { return !form->runner().busy(); });
}

void FormFixture::start() {
    form->show();
    form->activateWindow();
    waitFor([this] { return detections > 0; });
}

void FormFixture::usbEventAndWait() {
    // The count is taken before the event, so only a detection caused by this event ends the wait,
    // not one from earlier.
    const int before = detections;
    form->usbEvent();
    waitFor([&] { return detections > before; });
}

} // namespace tx::test

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its caches for the life of the process; they are not leaks of this program.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
#endif

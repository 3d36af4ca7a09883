#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "app/main_form.h"
#include "app/prompts.h"
#include "support/scripted_driver.h"

// Readable failure output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace tx::test {

// Creates the QApplication once per test process (offscreen platform).
void ensureApplication();

// Runs the event loop until `done` holds or `limitMs` of real time passed; returns `done()`.
// A bound against hanging, not a timing check.
bool waitFor(const std::function<bool()>& done, int limitMs = 5000);

// Prompts that record every box and answer from a script.
class ScriptedPrompts final : public Prompts {
public:
    struct Box {
        QString kind; // "information", "warning", "error", "question", "stripe"
        QString title;
        QString text;
    };
    std::vector<Box> boxes;
    std::vector<bool> answers;              // question answers, in order; No when empty
    std::vector<QString> files;             // file dialog answers, in order; cancel when empty
    std::function<void(const Box&)> onShow; // called as each box is shown

    void information(QWidget*, const QString& text) override { show({"information", {}, text}); }
    void warning(QWidget*, const QString& text) override { show({"warning", {}, text}); }
    void error(QWidget*, const QString& text) override { show({"error", {}, text}); }
    bool question(QWidget*, const QString& text) override;
    void stripeWarning(QWidget*, const QString& title, const QString& text) override {
        show({"stripe", title, text});
    }
    QString openFile(QWidget*, const QString&, const QString&) override { return nextFile(); }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return nextFile(); }

    void show(const Box& box) {
        boxes.push_back(box);
        if (onShow) onShow(box);
    }

private:
    QString nextFile();
};

// A main window over a scripted cable, shown and activated like at start-up.
struct FormFixture {
    // `cable` replaces the scripted driver (a SimDriver, for instance) when given.
    explicit FormFixture(QStringList args = {}, std::vector<ScriptedDriver::Device> devices = {},
                         CableDriver* cable = nullptr);
    ~FormFixture();
    // Shows the window and waits until the first detection has been shown.
    void start();
    // One USB event, and the detection it causes.
    void usbEventAndWait();

    ScriptedDriver driver;
    ScriptedPrompts prompts;
    QTemporaryDir settings; // a folder of its own, so no file left elsewhere changes the window
    std::vector<QUrl> openedUrls;
    std::unique_ptr<TMainForm> form;
    int detections = 0;
};

// A supported cable ("2.0" firmware) and one with unsupported firmware.
ScriptedDriver::Device supportedCable();
ScriptedDriver::Device oldCable();

} // namespace tx::test

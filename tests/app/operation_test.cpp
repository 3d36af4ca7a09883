/*
 * Drives the main window through whole operations on a virtual clock, over either a simulated
 * module or a scripted cable driver. It then checks the message boxes shown, the order of lock and
 * unlock signals, the page selected and the version labels. The page helpers query all six module
 * pages by suffix, and Recorder merges lock signals and shown boxes into one ordered list. The
 * last test holds the worker inside an operation to show that cable detection and closing the
 * window both wait until that operation ends.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <QCoreApplication>
#include <QThread>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "app/module_page.h"
#include "app_test.h"
#include "core/link/clock.h"
#include "sim/sim_driver.h"

namespace tx::test {
namespace {

// Suffixes of the six module pages; every page-wide check walks these through form.page().
constexpr int kSuffixes[] = {10, 20, 30, 40, 50, 60};

// True as soon as one page reports usable operation controls; false only when all six are locked.
bool anyPageUnlocked(TMainForm& form) {
    for (int s : kSuffixes)
        if (form.page(s)->operationControlsUnlocked()) return true;
    return false;
}

// Used before an operation to confirm the idle start state, and after one to confirm the lock was
// lifted on every page, not just the one clicked.
bool allPagesUnlocked(TMainForm& form) {
    for (int s : kSuffixes)
        if (!form.page(s)->operationControlsUnlocked()) return false;
    return true;
}

// Records the lock changes and the boxes in one sequence, and whether any page was unlocked
// while a box was up.
struct Recorder {
    // Both hooks are installed after f.start(), so start-up detection leaves no entries; the
    // lambdas capture this and f, so the Recorder must not outlive the fixture.
    explicit Recorder(FormFixture& f) {
        QObject::connect(f.form.get(), &TMainForm::operationControlsChanged,
                         [this](bool on) { events << (on ? "unlock" : "lock"); });
        f.prompts.onShow = [this, &f](const ScriptedPrompts::Box& box) {
            events << box.kind;
            // Checked at the moment each box is shown, the one point where a page unlocked under
            // an open box can be seen.
            unlockedDuringBox = unlockedDuringBox || anyPageUnlocked(*f.form);
        };
    }
    QStringList events;
    bool unlockedDuringBox = false;
};

TEST(Operations, AutodetekceLocksEveryPageOpensTheModulePageAndReports10) {
    VirtualClock clock;
    SimConfig config;
    // Hardware 6.0 is expected to make detection land on page 60, whichever page the click came
    // from.
    config.module.hardware = "6.0";
    SimDriver sim(clock, config);
    FormFixture f({}, {}, &sim);
    f.start();
    ASSERT_TRUE(allPagesUnlocked(*f.form));
    ASSERT_TRUE(f.prompts.boxes.empty());
    Recorder rec(f);

    f.form->page(40)->autodetectButton()->click();
    // Waits for both the idle runner and the unlock signal, since either may come first.
    ASSERT_TRUE(waitFor([&] { return !f.form->runner().busy() && rec.events.contains("unlock"); }));

    // Two lock signals precede the information box and the single unlock follows it, so the box is
    // shown while everything is still locked.
    EXPECT_EQ(rec.events, (QStringList{"lock", "lock", "information", "unlock"}));
    EXPECT_FALSE(rec.unlockedDuringBox);
    ASSERT_EQ(f.prompts.boxes.size(), 1u);
    EXPECT_EQ(f.prompts.boxes[0].text, QString::fromUtf8("Detekce připojeného zařízení proběhla úspěšně."));
    EXPECT_EQ(f.form->pcSelect()->currentWidget(), f.form->page(60));
    EXPECT_EQ(f.form->page(60)->settingsTabs()->currentIndex(), 0);
    // The version labels are repeated on every page, and each copy must show the detected versions
    // in black.
    for (int s : kSuffixes) {
        EXPECT_EQ(f.form->findChild<QLabel*>(QStringLiteral("lblRCsHWVersion%1").arg(s))->text(), "6.0");
        QLabel* fw = f.form->findChild<QLabel*>(QStringLiteral("lblRCsFWVersion%1").arg(s));
        EXPECT_EQ(fw->text(), "1.0");
        EXPECT_EQ(fw->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    EXPECT_TRUE(f.form->page(40)->autodetectButton()->isEnabled());
}

TEST(Operations, UnsupportedModuleFirmwareIsRedAndOpensNoPage) {
    VirtualClock clock;
    SimConfig config;
    config.module.hardware = "4.1";
    // Firmware 3.6 on hardware 4.1 is expected to give ERROR#34, no page switch, and red firmware
    // labels that still show 3.6.
    config.module.firmware = "3.6";
    SimDriver sim(clock, config);
    FormFixture f({}, {}, &sim);
    f.start();

    f.form->page(20)->autodetectButton()->click();
    ASSERT_TRUE(waitFor([&] { return !f.prompts.boxes.empty() && !f.form->runner().busy(); }));
    ASSERT_EQ(f.prompts.boxes.size(), 1u);
    EXPECT_EQ(f.prompts.boxes[0].kind, "error");
    EXPECT_TRUE(f.prompts.boxes[0].text.startsWith("ERROR#34")) << f.prompts.boxes[0].text.toStdString();
    EXPECT_EQ(f.form->pcSelect()->currentIndex(), 0);
    for (int s : kSuffixes) {
        QLabel* fw = f.form->findChild<QLabel*>(QStringLiteral("lblRCsFWVersion%1").arg(s));
        EXPECT_EQ(fw->text(), "3.6");
        EXPECT_EQ(fw->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
}

TEST(Operations, FailedOpenReportsError24AndUnlocksWhileTheCableIsKnown) {
    // A scripted driver with one supported cable instead of the simulator, so the status of the
    // open call can be forced.
    FormFixture f({}, {supportedCable()});
    f.start();
    ASSERT_TRUE(allPagesUnlocked(*f.form));
    // Makes connecting fail after the cable itself has been found.
    f.driver.openStatus = FT_DEVICE_NOT_OPENED;

    f.form->page(20)->autodetectButton()->click();
    ASSERT_TRUE(waitFor([&] { return !f.prompts.boxes.empty() && !f.form->runner().busy(); }));
    ASSERT_EQ(f.prompts.boxes.size(), 1u);
    EXPECT_EQ(f.prompts.boxes[0].kind, "error");
    EXPECT_TRUE(f.prompts.boxes[0].text.startsWith("ERROR#24 - nepodařilo se navázat spojení"))
        << f.prompts.boxes[0].text.toStdString();
    // Unlocking is awaited on its own because the error box can appear before the controls are
    // released.
    EXPECT_TRUE(waitFor([&] { return allPagesUnlocked(*f.form); }));
    EXPECT_TRUE(f.form->page(20)->autodetectButton()->isEnabled());
}

TEST(Operations, ClosingTellsAModuleInCommunicationModeToEnd) {
    FormFixture f({}, {supportedCable()});
    // Answers only the two commands this test needs: the hardware and firmware string for the
    // colon request and OK for END; other writes get no reply.
    f.driver.responder = [](ScriptedDriver& d, std::string_view written) {
        if (written == ":\r") d.reply(20, "HW4.1FW3.5\r\n");
        if (written == "END\r") d.reply(20, "OK\r\n");
    };
    f.start();
    f.form->page(40)->autodetectButton()->click();
    ASSERT_TRUE(waitFor([&] { return !f.prompts.boxes.empty() && !f.form->runner().busy(); }));
    ASSERT_FALSE(f.driver.writes.empty());
    // After detection the module is left in communication mode, so END has not been sent yet.
    EXPECT_NE(f.driver.writes.back().bytes, "END\r");

    // Closing must send END before the window hides; the last write is checked once the window is
    // no longer visible.
    f.form->close();
    ASSERT_TRUE(waitFor([&] { return !f.form->isVisible(); }));
    EXPECT_EQ(f.driver.writes.back().bytes, "END\r");
}

} // namespace
} // namespace tx::test

namespace tx::test {
namespace {

// An operation that holds the worker until the test lets it go.
struct HeldOperation {
    // release is set by the test thread and read by the worker, hence atomic; running tells the
    // test that the worker has entered the operation.
    std::atomic<bool> release{false};
    std::atomic<bool> running{false};
    Operation operation() {
        // Polls every millisecond; the operation ignores its session and host and only keeps the
        // runner occupied.
        return [this](Session&, OperationHost&) {
            running = true;
            while (!release) QThread::msleep(1);
        };
    }
};

TEST(Operations, DetectionAndClosingWaitForTheRunningOperation) {
    FormFixture f({}, {supportedCable()});
    f.start();
    HeldOperation held;
    // While the worker is held the runner stays busy and every page stays locked.
    f.form->runOperation(held.operation());
    ASSERT_TRUE(waitFor([&] { return held.running.load(); }));
    EXPECT_FALSE(anyPageUnlocked(*f.form));

    // Baseline taken after start-up detection, so only later detections count.
    const int detections = f.detections;
    // Both requests arrive while the operation owns the cable; processEvents gives them a chance
    // to run, so the checks below would catch them if they were not deferred.
    f.form->DetectCable();
    f.form->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.detections, detections) << "the cable belongs to the operation";
    EXPECT_TRUE(f.form->isVisible()) << "closing waits for the operation";

    // Releasing the worker lets exactly one deferred detection run and the pending close complete.
    held.release = true;
    EXPECT_TRUE(waitFor([&] { return f.detections == detections + 1; }));
    EXPECT_TRUE(waitFor([&] { return !f.form->isVisible(); }));
}

} // namespace
} // namespace tx::test

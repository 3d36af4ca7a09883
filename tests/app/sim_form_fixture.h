#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStringList>
#include <QTemporaryDir>

#include "app_test.h"
#include "core/link/clock.h"
#include "core/modules/switch_common/field_table.h"
#include "sim/sim_driver.h"

namespace tx::test {

// A main window over a virtual module of `hardware`, with settings files in a folder of its own;
// `modeWords` are the start-up mode words of the command line, `startWith` adds to the window's
// context (other options, a trace).
struct SimFormFixture {
    explicit SimFormFixture(const std::string& hardware, const std::string& firmware = {}) {
        ensureApplication();
        config.module.hardware = hardware;
        config.module.firmware = firmware;
        sim = std::make_unique<SimDriver>(clock, config);
    }
    ~SimFormFixture() {
        if (form) waitFor([this] { return !form->runner().busy(); });
    }
    // Creates the window (reading the settings folder as it is now), shows it and waits for the
    // cable detection. A window opened before is closed first, as when the program is restarted.
    void open(const QStringList& modeWords = {}) {
        if (form) {
            ASSERT_TRUE(waitFor([this] { return !form->runner().busy(); }));
            form.reset();
        }
        detections = 0;
        MainFormContext c;
        c.options.plainArgs = modeWords;
        c.driver = sim.get();
        c.prompts = &prompts;
        c.options.settingsDir = dir.path();
        c.watchUsb = false;
        if (startWith) startWith(c);
        form = std::make_unique<TMainForm>(std::move(c));
        QObject::connect(form.get(), &TMainForm::cableDetected, [this] { ++detections; });
        form->show();
        form->activateWindow();
        ASSERT_TRUE(waitFor([this] { return detections > 0; }));
    }
    template <typename W = QWidget> W* get(const QString& name) {
        auto* w = form->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Clicks an operation button and waits until the operation has ended.
    void run(const QString& button) {
        auto* b = get<QPushButton>(button);
        ASSERT_TRUE(b->isEnabled()) << button.toStdString();
        b->click();
        ASSERT_TRUE(waitFor([this] { return !form->runner().busy(); }));
    }
    QStringList texts(const QString& kind) const {
        QStringList out;
        for (const auto& b : prompts.boxes)
            if (b.kind == kind) out << b.text;
        return out;
    }
    std::uint8_t memory(int address) { return sim->module().memory()[static_cast<std::size_t>(address)]; }

    VirtualClock clock;
    SimConfig config;
    std::unique_ptr<SimDriver> sim;
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::function<void(MainFormContext&)> startWith;
    std::unique_ptr<TMainForm> form;
    int detections = 0;
};

inline QString controlName(const Field& f) {
    return QString::fromUtf8(f.control.data(), qsizetype(f.control.size()));
}

// The state of a control as the user sees it.
inline int shown(SimFormFixture& fx, const QString& name) {
    QWidget* w = fx.get(name);
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
    if (auto* s = qobject_cast<QSpinBox*>(w)) return s->value();
    if (auto* s = qobject_cast<QSlider*>(w)) return s->value();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked() ? 1 : 0;
    ADD_FAILURE() << "no value control " << name.toStdString();
    return -2;
}
inline int shown(SimFormFixture& fx, const Field& f) {
    return shown(fx, controlName(f));
}

// Sets a control as the user would (a check box or toggle button by clicking it).
inline void userSets(SimFormFixture& fx, const QString& name, int value) {
    QWidget* w = fx.get(name);
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(value);
    if (auto* s = qobject_cast<QSpinBox*>(w)) s->setValue(value);
    if (auto* s = qobject_cast<QSlider*>(w)) s->setValue(value);
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isChecked() != (value != 0)) b->click();
}
inline void userSets(SimFormFixture& fx, const Field& f, int value) {
    userSets(fx, controlName(f), value);
}

} // namespace tx::test

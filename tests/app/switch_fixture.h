#pragma once

#include <memory>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include "app/switch/switch_page.h"
#include "app_test.h"
#include "core/link/clock.h"
#include "core/modules/switch_common/block_values.h"
#include "sim/sim_driver.h"

namespace tx::test {

inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A main window over a virtual module of `hardware`, with settings files in a folder of its own.
struct SwitchFixture {
    explicit SwitchFixture(const std::string& hardware, const std::string& firmware = {}) {
        ensureApplication();
        config.module.hardware = hardware;
        config.module.firmware = firmware;
        sim = std::make_unique<SimDriver>(clock, config);
    }
    ~SwitchFixture() {
        if (form) waitFor([this] { return !form->runner().busy(); });
    }
    // Creates the window (reading the settings folder as it is now), shows it and waits for the
    // cable detection.
    void open() {
        MainFormContext c;
        c.driver = sim.get();
        c.prompts = &prompts;
        c.options.settingsDir = dir.path();
        c.watchUsb = false;
        form = std::make_unique<TMainForm>(std::move(c));
        QObject::connect(form.get(), &TMainForm::cableDetected, [this] { ++detections; });
        form->show();
        form->activateWindow();
        ASSERT_TRUE(waitFor([this] { return detections > 0; }));
    }
    template <typename Page = SwitchPage> Page* page(int suffix) {
        return static_cast<Page*>(form->page(suffix));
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
    std::unique_ptr<TMainForm> form;
    int detections = 0;
};

inline QString controlName(const Field& f) {
    return qs(f.control);
}

// The state of a control as the user sees it.
inline int shown(SwitchFixture& fx, const QString& name) {
    QWidget* w = fx.get(name);
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
    if (auto* s = qobject_cast<QSpinBox*>(w)) return s->value();
    if (auto* s = qobject_cast<QSlider*>(w)) return s->value();
    if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? 1 : 0;
    ADD_FAILURE() << "no value control " << name.toStdString();
    return -2;
}
inline int shown(SwitchFixture& fx, const Field& f) {
    return shown(fx, controlName(f));
}

// Sets a control as the user would.
inline void userSets(SwitchFixture& fx, const QString& name, int value) {
    QWidget* w = fx.get(name);
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(value);
    if (auto* s = qobject_cast<QSpinBox*>(w)) s->setValue(value);
    if (auto* s = qobject_cast<QSlider*>(w)) s->setValue(value);
    if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(value != 0);
}
inline void userSets(SwitchFixture& fx, const Field& f, int value) {
    userSets(fx, controlName(f), value);
}

// A value away from the start that survives the module's encoding.
inline int otherValue(const Field& f) {
    if (f.isCombo()) return f.start == f.maximum ? 0 : f.maximum;
    int v = f.minimum + (f.maximum - f.minimum) / 3;
    v -= (v - f.minimum) % f.step;
    if (v == f.start) v += f.step;
    return decodeField(f, encodeField(f, v));
}

} // namespace tx::test

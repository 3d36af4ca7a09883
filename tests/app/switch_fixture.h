#pragma once

#include <string_view>

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>

#include "app/switch/switch_page.h"
#include "app_test.h"
#include "core/modules/switch_common/block_values.h"
#include "sim/sim_driver.h"
#include "sim_form_fixture.h"

namespace tx::test {

inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The window fixture with the switch pages reachable by their suffix.
struct SwitchFixture : SimFormFixture {
    using SimFormFixture::SimFormFixture;
    template <typename Page = SwitchPage> Page* page(int suffix) {
        return static_cast<Page*>(form->page(suffix));
    }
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

#pragma once

#include <string_view>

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

// A value away from the start that survives the module's encoding.
inline int otherValue(const Field& f) {
    if (f.isCombo()) return f.start == f.maximum ? 0 : f.maximum;
    int v = f.minimum + (f.maximum - f.minimum) / 3;
    v -= (v - f.minimum) % f.step;
    if (v == f.start) v += f.step;
    return decodeField(f, encodeField(f, v));
}

} // namespace tx::test

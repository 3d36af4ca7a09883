#pragma once

#include "core/modules/switch_common/program_rules.h"
#include "core/modules/switch_common/stick_rules.h"

#include <optional>
#include <string>
#include <string_view>

namespace tx {

class BlockValues;
class ProgramValues;

struct Switch5ConfigView {
    bool failSafeStateEnabled; // cbFailSafeState50
    StickView stick;
};
// `handshakeFirmware` is the firmware of a generation-5 module met by the last handshake, if any:
// then the fail-safe state also needs firmware "2.2" or above.
Switch5ConfigView switch5ConfigView(const BlockValues& config,
                                    std::optional<std::string_view> handshakeFirmware);

inline constexpr std::string_view kFailSafeStateHint =
    "Zvolení stavu výstupu při FailSafe. Funkce je podporována od verze firmware v2.2";

// The relay speed check of a program: per output the shortest off and the longest on interval
// found by walking the 20 steps as a ring from step 11 (28 visits), as the module would switch.
struct RelayIntervals {
    int shortestOff = 9999;
    int longestOn = 0;
};
struct RelayCheck {
    RelayIntervals outputs[2];
    bool tooFast; // an interval above 0 and below 250 ms
};
RelayCheck relaySpeedCheck(const ProgramValues& program);

inline constexpr std::string_view kRelaySpeedQuestion =
    "Příliš vysoká rychlost přepínání Relé !!! Jako nejkratší interval se doporučuje 250 ms.\r"
    "Při dlouhodobějším použití se zvyšuje riziko poškození relé v Orvaki !\r\rOpravdu zapsat?";

} // namespace tx

/*
 * Holds a fixed table of the six module types, one row per page suffix, and answers lookups by
 * page or by exact hardware string against it. Both lookups return pointers into the static table,
 * which stay valid for the whole program.
 */
#include "core/protocol/module_types.h"

#include <algorithm>
#include <array>

namespace tx {

namespace {
using namespace std::string_view_literals;
constexpr std::array kHw10{"1.0"sv};
constexpr std::array kHw20{"2.0"sv, "2.1"sv, "2.2"sv};
// A subset of kHw20 without "2.2"; soundFirmwareHardware hands it out as a narrower accept list
// than page 20's own.
constexpr std::array kHw20Firmware{"2.0"sv, "2.1"sv};
constexpr std::array kHw30{"3.0"sv, "3.1"sv};
constexpr std::array kHw40{"4.0"sv, "4.1"sv};
constexpr std::array kHw50{"5.0"sv};
constexpr std::array kHw60{"6.0"sv};

const std::array<ModuleType, 6> kTypes{{
    {10, 0x01, "Ostrel v1.0", kHw10, FrameEncoding::Binary, 3, 95, 12},
    {20, 0x02, "Halvo v2.x", kHw20, FrameEncoding::HexText, 4, 95, 41},
    {30, 0x03, "Orvak v3.x", kHw30, FrameEncoding::HexText, 3, 95, 12},
    {40, 0x04, "Orvak v4.x", kHw40, FrameEncoding::HexText, 4, 95, 29},
    {50, 0x05, "Orvak v5.0", kHw50, FrameEncoding::HexText, 3, 95, 10},
    {60, 0x06, "Orvak v6.0", kHw60, FrameEncoding::Binary, 3, 239, 20},
}};
} // namespace

std::span<const ModuleType> moduleTypes() {
    return kTypes;
}

std::span<const std::string_view> soundFirmwareHardware() {
    return kHw20Firmware;
}

const ModuleType* moduleTypeForPage(int page) {
    auto it = std::find_if(kTypes.begin(), kTypes.end(), [&](const ModuleType& t) { return t.page == page; });
    return it == kTypes.end() ? nullptr : &*it;
}

const ModuleType* moduleTypeForHardware(std::string_view hw) {
    // Returns the first row whose list holds hw exactly. The lists do not overlap, so "4.1" finds
    // only the page 40 row, and "4" matches nothing.
    for (const ModuleType& t : kTypes)
        if (std::find(t.hardware.begin(), t.hardware.end(), hw) != t.hardware.end()) return &t;
    return nullptr;
}

} // namespace tx

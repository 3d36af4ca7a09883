/*
 * Auto-detection maps a reported hardware version to a page and runs the operation frame without
 * its hardware check. A page is selected only after a clean handshake.
 */
#include "core/protocol/auto_detection.h"

#include <array>
#include <utility>

#include "core/protocol/operation_frame.h"
#include "core/protocol/operation_host.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"

namespace tx {

namespace {
using namespace std::string_view_literals;
// A lookup by exact string, checked in order. Minor hardware revisions such as "2.0" and "2.1"
// share one page.
constexpr std::array<std::pair<std::string_view, int>, 9> kSelection{{
    {"1.0"sv, 10},
    {"2.0"sv, 20},
    {"2.1"sv, 20},
    {"3.0"sv, 30},
    {"3.1"sv, 30},
    {"4.0"sv, 40},
    {"4.1"sv, 40},
    {"5.0"sv, 50},
    {"6.0"sv, 60},
}};
} // namespace

std::optional<int> autoDetectPage(std::string_view hardware) {
    for (const auto& [hw, page] : kSelection)
        if (hw == hardware) return page;
    return std::nullopt;
}

std::uint8_t AutoDetect(Session& session, OperationHost& host) {
    OperationOptions options;
    options.page = host.currentPage();
    options.checkHardware = false;
    options.showResultAlways = true;
    return runOperation(session, host, options, [&host](Session& s) {
        // Any code the frame already set, such as firmware too old, is left as it is and no page
        // is chosen.
        if (s.ResultCode != kResultNone) return;
        s.ResultCode = kResultDetected;
        // An unknown version still counts as detected, but the current page stays.
        if (const std::optional<int> page = autoDetectPage(s.ModuleHwVersion)) host.selectPage(*page);
    });
}

} // namespace tx

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tx {

class OperationHost;
class Session;

// The page auto-detection opens for a hardware version (exact match): "1.0" → 10, "2.0"/"2.1" → 20,
// "3.0"/"3.1" → 30, "4.0"/"4.1" → 40, "5.0" → 50, "6.0" → 60. Any other version (the sound
// module's "2.2" too) selects no page.
std::optional<int> autoDetectPage(std::string_view hardware);

// The auto-detection operation: the frame without a hardware check; when the handshake passed,
// ResultCode := 10 and the host selects the page of the hardware (sub-page 0 first), if any. The
// result is always shown. Returns the final ResultCode (10, 20, 24, 33 or 34).
std::uint8_t AutoDetect(Session& session, OperationHost& host);

} // namespace tx

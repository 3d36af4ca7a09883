#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tx {

// How a module takes a data frame.
enum class FrameEncoding { HexText, Binary };

// One row per module page: what tells the module types apart on the wire.
struct ModuleType {
    int page;                                   // page suffix: 10, 20, 30, 40, 50, 60
    std::uint8_t typeCode;                      // first byte of every data frame
    std::string_view name;                      // "Ostrel v1.0", "Halvo v2.x", "Orvak v3.x", ...
    std::span<const std::string_view> hardware; // hardware versions the page serves
    FrameEncoding encoding;
    int trailerPairs;       // K of the read decoding
    int serviceBlockLength; // bytes of the service block at address 1
    int configLength;       // bytes of the configuration block at address 1
};

// The six module types, in page-suffix order.
std::span<const ModuleType> moduleTypes();
// The row of a page suffix; nullptr for an unknown page.
const ModuleType* moduleTypeForPage(int page);
// The row whose hardware list holds `hw` exactly; nullptr when no page serves it.
const ModuleType* moduleTypeForHardware(std::string_view hw);

// The hardware versions the sound module's firmware upload accepts ("2.0", "2.1"), narrower than
// those its page serves; pass as OperationOptions::hardware.
std::span<const std::string_view> soundFirmwareHardware();

} // namespace tx

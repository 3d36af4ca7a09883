#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/link/transport.h"
#include "core/service/firmware_image.h"

namespace tx {

// The sender side of XMODEM with 128-byte blocks and the 8-bit checksum, as the modules' boot
// loaders take it.
namespace xmodem {
inline constexpr char kSoh = 0x01;
inline constexpr char kEot = 0x04;
inline constexpr char kAck = 0x06;
inline constexpr char kNak = 0x15;
inline constexpr std::size_t kFrameSize = 132;

// SOH, number, 255 − number, the 128 data bytes, and the 8-bit sum of the data.
std::string block(std::uint8_t number, std::string_view data);
// The number block `index` (0-based) carries: 1, 2, … wrapping from 255 to 0.
inline std::uint8_t numberOf(std::size_t index) {
    return static_cast<std::uint8_t>(index + 1);
}
} // namespace xmodem

// How one upload judges the receiver.
struct XmodemRules {
    bool emptyIsAck;     // an empty reply counts as ACK (switch and sound boot loaders)
    int maxErrors;       // more NAK, 0x00 (and, without emptyIsAck, empty) replies in a row → 25
    int maxOtherReplies; // more replies of any other kind for one block → 25
};

// The block loop and the closing EOT over an open transport in the boot loader's block phase.
// `progress(sent, total)` is called after every block; total is the image size.
struct XmodemOutcome {
    int code = 0;                 // 7 sent and acknowledged; 23 not confirmed; 25 too many errors
    bool moduleRestarted = false; // the EOT was sent: the module left communication mode
    std::size_t sent = 0;
    std::size_t blocksSent = 0; // frames put on the wire, resends included
};
using XmodemProgress = std::function<void(std::size_t sent, std::size_t total)>;
XmodemOutcome sendXmodem(Transport& link, const FirmwareImage& image, const XmodemRules& rules,
                         const XmodemProgress& progress);

} // namespace tx

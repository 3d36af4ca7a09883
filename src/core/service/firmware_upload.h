#pragma once

#include <cstdint>
#include <string>

#include "core/service/firmware_image.h"
#include "core/service/service_page.h"

namespace tx {

class OperationHost;
class Session;

// Bounds the upload keeps where the module could otherwise keep it waiting for ever.
inline constexpr int kMaxOtherReplies = 10;              // resends of one block for unknown replies
inline constexpr std::uint64_t kBootWaitLimitMs = 30000; // telemetry: waiting for the boot loader

inline constexpr std::string_view kNoTelemetryModuleText = "Nepřipojen podporovaný telemetrický modul !!!";

// Uploads a loaded image into the module's boot loader by XMODEM, in the common frame. Progress
// (bytes sent, image size) reaches the host after every block; the telemetry upload polls the
// host's stop request and ends with 35 when one came, after the transfer ran to its end.
//
// Switch generations 4 and 6 and the sound module: read and write time-outs 100 ms while the
// upload runs (250/150 again before the cable closes); a handshake whose firmware is outside the
// supported range still proceeds; "FWWRT" must be answered by a single NAK. Telemetry: no
// handshake, 115200 baud (kept afterwards), time-outs 50 ms, the boot loader greeted with ACK
// until it answers "Boot" (bounded by kBootWaitLimitMs).
//
// `code` is the result code shown (7 success); `message` an error box of its own
// (kNoTelemetryModuleText) with code 0. An image not loaded sends nothing and gives the page's
// "no file" text.
struct FirmwareUploadOutcome {
    std::uint8_t code = 0;
    std::string message;
};
FirmwareUploadOutcome uploadFirmware(Session& session, OperationHost& host, const ServicePage& page,
                                     const FirmwareImage& image);

// The reply to "FWWRT" of the switch and sound boot loaders, echo removed: 0 to go on (a single
// NAK), else 22 empty, the page's refusal code (26 "EREFB", 30 "UNSUPPORTED"), 29 unknown command
// or 23.
std::uint8_t judgeFirmwareStart(const ServicePage& page, std::string_view reply);

} // namespace tx

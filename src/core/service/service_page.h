#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/protocol/module_types.h"

namespace tx {

// How a page's "READUCC" reply carries the measured voltage.
enum class VoltageReplyForm {
    None,       // the page measures nothing
    BeforeCr,   // the digits before the first CR (switch generation 4, sound)
    BeforeHash, // the digits before the first "#" (switch generation 6)
    Telemetry,  // everything before "OK" except its last character; "0" stands for "000"
};

// What the service sub-page of one module page needs beyond its module type: the shape of the
// service write and read exchanges, where the integrity copies and the voltage correction live in
// the memory image, the reset and firmware details and the EEPROM file extension.
struct ServicePage {
    const ModuleType* type; // type code, hardware, encoding, trailer count K, block length

    // Service write. Variant A tests "UNKNOWNORDER" in the reply to "WRITE"; B does not.
    bool writeTestsUnknownOrder;
    int writeReceives;               // receives after the frame; the last one counts
    std::uint64_t writeReplyDelayMs; // wait between sending the frame and the first receive

    // Service read: "UNKNOWNORDER" tested, the wait before the receive, and whether the read
    // refuses hardware the page does not serve (generation 6's service read takes any).
    bool readTestsUnknownOrder;
    std::uint64_t readReplyDelayMs;
    bool readChecksHardware;
    // The lowest module firmware the read takes (generation 3: "5.0", else 32); empty: any.
    std::string_view readMinimumFirmware;

    // The two copies of the reference byte R the read reports before its checksum: the cell at
    // `integrityAddress` must hold R, the next one R - 27 (modulo 256).
    int integrityAddress;

    // Voltage measurement and correction (low byte at the address, high byte at the next).
    VoltageReplyForm voltageForm;
    int correctionAddress; // 0 when the page has no correction

    // Hardware reset: offered, and the wait between "HWRESET" and the receive.
    bool hasReset;
    std::uint64_t resetReplyDelayMs;

    // Firmware upload: offered, the hardware it accepts, the signature digit of the image file
    // ("HW<d>.0FW"), the telemetry boot-loader variant, and the page's texts.
    bool hasFirmware;
    std::span<const std::string_view> firmwareHardware;
    char signatureDigit;
    bool telemetryBootLoader;
    std::string_view startRefusalWord; // "EREFB" (26) or "UNSUPPORTED" (30)
    int startRefusalCode;
    std::string_view invalidFirmwareText; // the file holds no signature of this page
    std::string_view noFirmwareText;      // upload asked with no file loaded
    std::string_view moduleWord;          // names the module in the upload warning

    std::string_view eepromExtension; // ".e10" ... ".e60"

    int page() const { return type->page; }
};

// The six pages, in page-suffix order.
std::span<const ServicePage> servicePages();
// The row of a page suffix; nullptr for an unknown page.
const ServicePage* servicePage(int page);

// The warning asked before a firmware upload (Yes continues).
std::string firmwareWarningText(const ServicePage& page);

} // namespace tx

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/service/memory_image.h"
#include "core/service/service_page.h"
#include "core/service/voltage.h"

namespace tx {

class OperationHost;
class Session;

// The service operations of a page, each one module operation in the common frame (page lock,
// cable, handshake, hardware check, one result message through the host). They run on the
// caller's thread; the host's calls come from it. The memory image and the voltage state belong
// to the page and are changed only as each operation states.

// Asked when the integrity copies of a service read disagree with the module; true repairs them
// in the image. The GUI asks kRepairQuestion, txctl answers from its --repair option.
using RepairDecision = std::function<bool()>;

// Service read: the read transaction of the page, then the memory image from address 1 on, the
// integrity check and, on the caller's yes, the repair. Returns 5 (read), 9 (read and repaired)
// or an error code; a failed read leaves the image as it was. On success the image is enabled.
std::uint8_t serviceRead(Session& session, OperationHost& host, const ServicePage& page, MemoryImage& image,
                         const RepairDecision& repair);

// Service write: the image's block as one data frame. A cell of the block without two hexadecimal
// digits refuses the write before anything is sent or opened: the result is 0 and `refusal`
// names the cell. Otherwise returns 6 or an error code; the image never changes.
struct ServiceWriteOutcome {
    std::uint8_t code = 0;
    std::string refusal;
};
ServiceWriteOutcome serviceWrite(Session& session, OperationHost& host, const ServicePage& page,
                                 const MemoryImage& image);

// Hardware reset ("HWRESET"). `done` tells that the module confirmed; the result code then stays
// 0 and the caller shows kResetDoneText.
inline constexpr std::string_view kResetDoneText = "RESET byl úspěšně proveden...";
struct ResetOutcome {
    std::uint8_t code = 0;
    bool done = false;
};
ResetOutcome hardwareReset(Session& session, OperationHost& host, const ServicePage& page);

// Voltage measurement ("READUCC"). On success the result code stays 0 (no message) and the
// measurement reaches `voltage` (which returns the correction to 0, in `image` too while it is
// enabled). Returns the result code.
std::uint8_t measureVoltage(Session& session, OperationHost& host, const ServicePage& page,
                            VoltageCorrection& voltage, MemoryImage& image);

} // namespace tx

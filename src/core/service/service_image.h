#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/service/memory_image.h"
#include "core/service/service_page.h"

namespace tx {

// The question asked when the integrity copies of a service read disagree with the module.
inline constexpr std::string_view kRepairQuestion = "Zjištěno poškození datové oblasti v EEPROM !!! Opravit?";

// Puts the decoded bytes of a service read into the image: bytes 0 .. P − 3 from address 1 on
// (P = decoded.size(), the last byte being the checksum), and returns byte P − 2, the reference
// byte (`ModuleOscByte`, or X of generation 6). Cells past the decoded bytes and address 0 keep
// their text. Returns nothing and changes nothing when fewer than two bytes were decoded.
std::optional<std::uint8_t> applyServiceRead(std::span<const std::uint8_t> decoded, MemoryImage& image);

// Whether the two integrity cells of the page differ from the reference byte and the reference
// byte − 27 (modulo 256), compared as two-digit text.
bool integrityDamaged(const ServicePage& page, const MemoryImage& image, std::uint8_t reference);
// Writes the reference byte and the reference byte − 27 into the two integrity cells.
void repairIntegrity(const ServicePage& page, MemoryImage& image, std::uint8_t reference);

// The bytes of a page's service block (addresses 1 .. block length) as the cells spell them.
struct ServiceBlock {
    std::vector<std::uint8_t> data; // empty when refused
    std::string error;              // why the write is refused, naming the cell; empty on success
};
ServiceBlock serviceBlockData(const ServicePage& page, const MemoryImage& image);

// The refusal text for a cell that does not hold two hexadecimal digits.
std::string invalidCellText(int address);

} // namespace tx

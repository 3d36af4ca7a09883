#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tx {

class Session;

// The module's stored data as a read returned it. bytes[j] holds the data at address j + 1; the
// last byte is the additive checksum of the ones before it.
struct ReadImage {
    std::vector<std::uint8_t> bytes;

    // The byte at a module address (from 1); 0 for an address the image does not hold.
    std::uint8_t at(std::size_t address) const {
        return address >= 1 && address <= bytes.size() ? bytes[address - 1] : 0;
    }
    // Whether the image holds every address from 1 to `address` (check before unpacking a record).
    bool holds(std::size_t address) const { return address <= bytes.size(); }
};

struct ReadDecoding {
    std::uint8_t code = 0; // 0 decoded and checksum holds; 21, 22 or 29 as ReadTransaction gives them
    ReadImage image;       // the decoded bytes (also when the checksum failed)
};

// Decodes a reply to "READ" CR:
//  - a leading "READ" (the module's echo of the command) loses its first 5 characters;
//  - empty → 22; "UNKNOWNORDER" → 29 when `checkUnknownOrder`;
//  - P = (L div 2) − K pairs are decoded from the start by the module's digit rule (any character
//    but 0–9 and A–F counts −1, so lower-case digits give wrong bytes), P taken modulo 256;
//  - the last decoded byte must equal the sum modulo 256 of those before it, else 21.
// A reply too short to hold one pair besides its K trailer pairs, or whose P modulo 256 is 0, has
// no checksum to test and is refused with 21, the code of a read whose data cannot be trusted.
ReadDecoding decodeReadReply(std::string_view reply, int trailerPairs, bool checkUnknownOrder);

struct ReadRequest {
    int trailerPairs = 3;           // K of the module type (ModuleType::trailerPairs)
    bool checkUnknownOrder = true;  // generation 4, sound and generation 6 test for "UNKNOWNORDER"
    std::uint64_t replyDelayMs = 0; // generation 6 waits 350 ms before receiving
    std::size_t minBytes = 0;       // decoded bytes the caller needs; only shortens waiting
};

// The read transaction: sends "READ" CR, receives (after replyDelayMs) with the read-image
// expectation and decodes the reply into `image`. Returns 0 on success, leaving ResultCode as it
// was (the operation sets its own success code after unpacking); otherwise stores 21, 22 or 29 in
// the session's ResultCode and returns it. Runs inside the operation frame, after the handshake.
std::uint8_t ReadTransaction(Session& session, const ReadRequest& request, ReadImage& image);

} // namespace tx

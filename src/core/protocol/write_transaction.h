#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/protocol/module_types.h"

namespace tx {

class Session;

// The six ways the module family takes a data frame after "WRITE" CR:
//   A  receive; "UNKNOWNORDER" → 29; frame only if the reply holds "OK"   words ERVER/ERCRC/OKWRT
//      (generation-4 configuration and program, sound configuration, generation-6 configuration,
//      BASIC and EXPERT inputs, generation-4 and sound service writes)
//   B  receive; frame only if the reply holds "OK"                          words ERVER/ERCRC/OKWRT
//      (generation-3, -5, -6 and telemetry service writes)
//   C  Delay(100), no receive                                              words ERV/ERC/OKW
//      (generation-3 configuration and program)
//   D  Delay(100), no receive                                              words #ERVER/#ERCRC/#OKWRT
//      (generation-5 configuration)
//   E  Delay(100), no receive                                              words ERVER/ERCRC/OKWRT
//      (generation-5 program)
//   F  receive, reply not examined                                         words #ERVER/#ERCRC/#OKWRT
//      (telemetry configuration)
// In A and B a first reply without "OK" sends no frame and is itself judged by the words.
enum class WriteVariant { A, B, C, D, E, F };

// Refusal, CRC and written words of a variant.
struct WriteWords {
    std::string_view refusal; // → 31
    std::string_view crc;     // → 21
    std::string_view written; // → the operation's success code
};
WriteWords writeWords(WriteVariant variant);

struct WriteRequest {
    WriteVariant variant = WriteVariant::A;
    std::uint8_t typeCode = 0;
    FrameEncoding encoding = FrameEncoding::HexText;
    std::uint8_t address = 1;
    std::span<const std::uint8_t> data; // N bytes; must stay valid during the call
    // Receives after the frame; the last one is judged (2 for the generation-4 and sound service
    // writes and the generation-3 and -5 service writes, else 1).
    int frameReplies = 1;
    // Wait before the receive after the frame (generation 6: 250 ms BASIC, 350 ms EXPERT and
    // service write).
    std::uint64_t replyDelayMs = 0;
    std::uint8_t successCode = 2;
    // Variant A: the code of an empty reply to "WRITE" (22 for the generation-4 program write);
    // 0 judges it by the words like any reply without "OK".
    std::uint8_t emptyAcceptCode = 0;
};

// A request for a module type's frame: its type code and encoding filled in.
WriteRequest writeRequestFor(const ModuleType& type, WriteVariant variant, std::uint8_t address,
                             std::span<const std::uint8_t> data, std::uint8_t successCode);

// Judges a reply by the words in this order: refusal → 31, CRC → 21, written → success, else 23.
std::uint8_t judgeWriteReply(std::string_view reply, WriteWords words, std::uint8_t successCode);

// The write transaction. Stores the outcome in the session's ResultCode and returns it: the success
// code, 21, 23, 29 or 31. Data too long for one frame sends nothing and gives 23. Runs inside the
// operation frame, after the handshake.
std::uint8_t WriteTransaction(Session& session, const WriteRequest& request);

} // namespace tx

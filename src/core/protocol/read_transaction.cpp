/*
 * Turns the module's hexadecimal answer to a read command into bytes and checks their additive
 * checksum. ReadTransaction sends the command, waits, receives with a read-image expectation, and
 * hands the reply to decodeReadReply, storing any error code in the session.
 */
#include "core/protocol/read_transaction.h"

#include "core/protocol/frames.h"
#include "core/protocol/hex.h"
#include "core/protocol/reply_expectations.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"

namespace tx {

ReadDecoding decodeReadReply(std::string_view reply, int trailerPairs, bool checkUnknownOrder) {
    ReadDecoding d;
    if (reply.substr(0, 4) == "READ") reply.remove_prefix(std::min<std::size_t>(5, reply.size()));
    if (reply.empty()) {
        d.code = kResultNoReply;
        return d;
    }
    if (checkUnknownOrder && reply.find("UNKNOWNORDER") != std::string_view::npos) {
        d.code = kResultUnknownCommand;
        return d;
    }
    // Example: 20 characters after the echo with K = 3 give 10 − 3 = 7 bytes, the seventh being
    // the checksum of the first six. An odd last character is dropped by the division, and a P of
    // 259 wraps to 3.
    const long pairs = static_cast<long>(reply.size() / 2) - trailerPairs;
    const std::size_t count = pairs > 0 ? static_cast<std::size_t>(pairs) % 256 : 0;
    if (count == 0) {
        d.code = kResultChecksum;
        return d;
    }
    d.image.bytes.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        d.image.bytes.push_back(hexPairValue(reply[2 * i], reply[2 * i + 1]));
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i + 1 < count; ++i) sum = static_cast<std::uint8_t>(sum + d.image.bytes[i]);
    if (sum != d.image.bytes.back()) d.code = kResultChecksum;
    return d;
}

std::uint8_t ReadTransaction(Session& session, const ReadRequest& request, ReadImage& image) {
    Transport& link = session.transport();
    link.SendFrame(commandWord("READ"));
    if (request.replyDelayMs) link.Delay(request.replyDelayMs);
    const ReplyExpectation expect = expectReadImage(request.trailerPairs, request.minBytes);
    ReadDecoding d =
        decodeReadReply(link.ReceiveReply(&expect), request.trailerPairs, request.checkUnknownOrder);
    image = std::move(d.image);
    // On success ResultCode is left for the caller's own success code; the image is moved out even
    // on failure.
    if (d.code != 0) session.ResultCode = d.code;
    return d.code;
}

} // namespace tx

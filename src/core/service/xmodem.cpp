#include "core/service/xmodem.h"

#include <algorithm>

#include "core/protocol/reply_expectations.h"

namespace tx {

namespace xmodem {

std::string block(std::uint8_t number, std::string_view data) {
    std::string out;
    out.reserve(kFrameSize);
    out.push_back(kSoh);
    out.push_back(static_cast<char>(number));
    out.push_back(static_cast<char>(255 - number));
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < FirmwareImage::kBlockSize; ++i) {
        const char c = i < data.size() ? data[i] : static_cast<char>(FirmwareImage::kPad);
        out.push_back(c);
        sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
    }
    out.push_back(static_cast<char>(sum));
    return out;
}

} // namespace xmodem

XmodemOutcome sendXmodem(Transport& link, const FirmwareImage& image, const XmodemRules& rules,
                         const XmodemProgress& progress) {
    const ReplyExpectation eotReply = expectControlByte(std::string(1, xmodem::kEot));

    XmodemOutcome out;
    const std::size_t total = image.size();
    std::size_t index = 0;
    int errors = 0;
    int others = 0;
    while (true) {
        const std::string frame = xmodem::block(xmodem::numberOf(index), image.block(index));
        const bool sentOk = link.SendFrame(frame);
        ++out.blocksSent;
        const ReplyExpectation blockReply = expectControlByte(frame);
        std::string reply = link.ReceiveReply(&blockReply);
        // At 9600 baud the echo of a block outlasts the 100 ms read window. The original timing
        // judges the cut echo as an unknown reply; otherwise the receive goes on while what came
        // is still a part of the echo, for at most two more read windows.
        if (!link.compatTiming()) {
            for (int more = 0; more < 2 && !reply.empty() && reply.size() < frame.size() &&
                               frame.compare(0, reply.size(), reply) == 0;
                 ++more) {
                const std::string head = reply;
                const ReplyExpectation rest{
                    [&](std::string_view r) { return blockReply.complete(head + std::string(r)); }};
                const std::string& tail = link.ReceiveReply(&rest);
                if (tail.empty()) break;
                reply += tail;
            }
        }
        // The bus echoes the frame before the receiver's answer.
        if (reply.size() > FirmwareImage::kBlockSize)
            reply.erase(0, std::min(reply.size(), xmodem::kFrameSize));
        if (reply.empty() && rules.emptyIsAck) reply.assign(1, xmodem::kAck);

        if (reply.size() == 1 && reply[0] == xmodem::kAck) {
            ++index;
            errors = 0;
            others = 0;
        } else if (reply.empty() || (reply.size() == 1 && (reply[0] == xmodem::kNak || reply[0] == '\0'))) {
            ++errors;
        } else {
            ++others;
        }
        if (errors > rules.maxErrors || others > rules.maxOtherReplies) {
            out.code = 25;
            break;
        }
        out.sent = std::min(index * FirmwareImage::kBlockSize, total);
        if (progress) progress(out.sent, total);
        if (out.sent >= total) {
            link.SendFrame(std::string_view(&xmodem::kEot, 1));
            std::string end = link.ReceiveReply(&eotReply);
            if (!end.empty() && end[0] == xmodem::kEot) end.erase(0, 1);
            out.code = end.size() == 1 && end[0] == xmodem::kAck ? 7 : 23;
            out.moduleRestarted = true;
            break;
        }
        if (!sentOk) {
            // The block did not leave; the transport has reported it. Nothing was confirmed.
            out.code = 23;
            break;
        }
    }
    return out;
}

} // namespace tx

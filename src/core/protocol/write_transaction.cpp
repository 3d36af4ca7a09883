/*
 * Sends a data frame to a module with the "WRITE" command and turns the module's reply into a
 * result code. writeWords gives the three reply words of a variant, and judgeWriteReply maps a
 * reply to a code by searching for them. WriteTransaction builds the frame first, sends "WRITE",
 * then takes the variant's first step (receive and check, receive only, or a 100 ms wait), sends
 * the frame and judges the last reply. Every exit stores its code in the session's ResultCode
 * through finish.
 */
#include "core/protocol/write_transaction.h"

#include <string>

#include "core/protocol/frames.h"
#include "core/protocol/reply_expectations.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"

namespace tx {

// D and F share the "#"-prefixed words; A, B and E fall to the default words.
WriteWords writeWords(WriteVariant variant) {
    switch (variant) {
    case WriteVariant::C:
        return {"ERV", "ERC", "OKW"};
    case WriteVariant::D:
    case WriteVariant::F:
        return {"#ERVER", "#ERCRC", "#OKWRT"};
    default:
        return {"ERVER", "ERCRC", "OKWRT"};
    }
}

WriteRequest writeRequestFor(const ModuleType& type, WriteVariant variant, std::uint8_t address,
                             std::span<const std::uint8_t> data, std::uint8_t successCode) {
    WriteRequest r;
    r.variant = variant;
    r.typeCode = type.typeCode;
    r.encoding = type.encoding;
    r.address = address;
    r.data = data;
    r.successCode = successCode;
    return r;
}

std::uint8_t judgeWriteReply(std::string_view reply, WriteWords words, std::uint8_t successCode) {
    // The order decides replies that hold several words: a reply holding both "ERCRC" and "OKWRT"
    // gives kResultChecksum, and one holding the refusal word gives kResultWrongHardware whatever
    // else it holds.
    if (reply.find(words.refusal) != std::string_view::npos) return kResultWrongHardware;
    if (reply.find(words.crc) != std::string_view::npos) return kResultChecksum;
    if (reply.find(words.written) != std::string_view::npos) return successCode;
    return kResultNotConfirmed;
}

std::uint8_t WriteTransaction(Session& session, const WriteRequest& request) {
    Transport& link = session.transport();
    const WriteWords words = writeWords(request.variant);
    auto finish = [&](std::uint8_t code) {
        session.ResultCode = code;
        return code;
    };

    const std::optional<std::string> frame =
        buildFrame(request.typeCode, request.address, request.data, request.encoding);
    // The frame is built before "WRITE" goes out, so data that does not fit sends nothing at all.
    if (!frame) return finish(kResultNotConfirmed);

    link.SendFrame(commandWord("WRITE"));
    switch (request.variant) {
    case WriteVariant::A:
    case WriteVariant::B: {
        const ReplyExpectation accepted = expectWriteAccepted();
        const std::string& reply = link.ReceiveReply(&accepted);
        // With emptyAcceptCode 0 an empty reply falls through; holding no "OK", it is judged by
        // the words and, holding none, gives kResultNotConfirmed.
        if (request.variant == WriteVariant::A && reply.empty() && request.emptyAcceptCode)
            return finish(request.emptyAcceptCode);
        if (request.variant == WriteVariant::A && reply.find("UNKNOWNORDER") != std::string::npos)
            return finish(kResultUnknownCommand);
        if (reply.find("OK") == std::string::npos)
            return finish(judgeWriteReply(reply, words, request.successCode));
        break;
    }
    case WriteVariant::F:
        link.ReceiveReply();
        break;
    default:
        link.Delay(100);
        break;
    }

    link.SendFrame(*frame);
    if (request.replyDelayMs) link.Delay(request.replyDelayMs);
    // Earlier replies keep the full read window: only the judged one may end early.
    for (int i = 1; i < request.frameReplies; ++i) link.ReceiveReply();
    const ReplyExpectation judged =
        expectWords(*frame, {std::string(words.refusal), std::string(words.crc), std::string(words.written)});
    return finish(judgeWriteReply(link.ReceiveReply(&judged), words, request.successCode));
}

} // namespace tx

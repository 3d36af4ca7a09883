/*
 * Sends one command word and sorts its reply into unknown-order, OK or neither.
 */
#include "core/protocol/command_exchange.h"

#include "core/protocol/frames.h"
#include "core/protocol/session.h"

namespace tx {

CommandReply commandExchange(Session& session, std::string_view word, std::uint64_t replyDelayMs,
                             const ReplyExpectation* expect) {
    Transport& link = session.transport();
    link.SendFrame(commandWord(word));
    // A zero delay skips the wait and receives at once.
    if (replyDelayMs) link.Delay(replyDelayMs);
    CommandReply r;
    r.reply = link.ReceiveReply(expect);
    r.unknownOrder = r.reply.find("UNKNOWNORDER") != std::string::npos;
    // An "OK" anywhere in the reply counts, unless "UNKNOWNORDER" also appears.
    r.ok = !r.unknownOrder && r.reply.find("OK") != std::string::npos;
    return r;
}

} // namespace tx

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/link/transport.h"

namespace tx {

class Session;

// The reply to a command word other than READ and WRITE ("READUCC", "HWRESET", "READADC", …),
// judged the way every such reply is: first "UNKNOWNORDER", then "OK". The payload after "OK" is
// the operation's to read.
struct CommandReply {
    std::string reply;
    bool unknownOrder = false; // → result code 29
    bool ok = false;
};

// Sends `word` CR, waits `replyDelayMs` (the telemetry reset waits 1000 ms), receives with
// `expect` (nullptr: the full read window) and judges the reply. Sets no result code.
CommandReply commandExchange(Session& session, std::string_view word, std::uint64_t replyDelayMs = 0,
                             const ReplyExpectation* expect = nullptr);

} // namespace tx

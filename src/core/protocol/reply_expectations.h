#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/transport.h"

namespace tx {

// What each exchange expects, so a receive may end as soon as the reply is whole (and the line
// has then been quiet). A reply that never meets its expectation keeps the full read window, so
// an expectation can only shorten waiting, never change what a reply is judged to be.
//
// Replies on the half-duplex bus begin with the echo of what was sent; where the sent bytes are
// given, a word is looked for only after that echo (a binary frame's echo may spell anything).

// Replies that are words or text end with a line (CR, LF or both), which is what tells a whole reply
// from one the converter has handed on only in part. A reply that never shows its line end keeps the
// full read window.

// Whether a line end (CR or LF) follows position `from` of `text`.
bool lineEndsAfter(std::string_view text, std::size_t from);

// Whether `word` stands in `text` with a line end after (its first occurrence of) it.
bool wordEndsLine(std::string_view text, std::string_view word);

// Where the handshake answer's version fields end: after the first "HW", three characters, "FW"
// and three more. npos while they are not all there.
std::size_t handshakeFieldsEnd(std::string_view reply);

// The part of `reply` after the echo of `sent`: the reply without its leading `sent` when it
// begins with it; empty when the reply is still a part of the echo; else the whole reply.
std::string_view afterEcho(std::string_view reply, std::string_view sent);

// The handshake answer: "HW" followed by both version fields (three characters, "FW", three), and
// then, after whatever else the module says, a line end.
ReplyExpectation expectHandshake();

// Any of `words` after the echo of `sent`, with a line end after it (a word that is a single control
// byte needs none).
ReplyExpectation expectWords(std::string sent, std::vector<std::string> words);

// The reply to "WRITE": "OK" (which "OKWRT" holds too) or "UNKNOWNORDER".
ReplyExpectation expectWriteAccepted();

// A read image: after the echo "READ" CR, hexadecimal pairs and `trailerPairs` trailer pairs
// whose decoded checksum holds, with at least `minBytes` decoded bytes (0: any), the trailer starting
// where the pairs end and ending with LF. "UNKNOWNORDER" and its line end complete it too.
ReplyExpectation expectReadImage(int trailerPairs, std::size_t minBytes = 0);

// A single control byte (ACK, NAK, EOT of the firmware upload) after the echo of `sent`; the
// receive ends as soon as it is there.
ReplyExpectation expectControlByte(std::string sent);

} // namespace tx

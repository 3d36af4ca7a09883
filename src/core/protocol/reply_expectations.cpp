#include "core/protocol/reply_expectations.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/protocol/read_transaction.h"

namespace tx {

std::string_view afterEcho(std::string_view reply, std::string_view sent) {
    if (sent.empty()) return reply;
    if (reply.size() < sent.size() && sent.substr(0, reply.size()) == reply) return {};
    if (reply.substr(0, sent.size()) == sent) return reply.substr(sent.size());
    return reply;
}

bool lineEndsAfter(std::string_view text, std::size_t from) {
    return from <= text.size() && text.find_first_of("\r\n", from) != std::string_view::npos;
}

bool wordEndsLine(std::string_view text, std::string_view word) {
    const std::size_t at = text.find(word);
    return at != std::string_view::npos && lineEndsAfter(text, at + word.size());
}

std::size_t handshakeFieldsEnd(std::string_view reply) {
    const std::size_t hw = reply.find("HW");
    if (hw == std::string_view::npos || reply.size() < hw + 2 + 8) return std::string_view::npos;
    return hw + 2 + 8;
}

ReplyExpectation expectHandshake() {
    return {[](std::string_view reply) {
        const std::size_t end = handshakeFieldsEnd(reply);
        if (end == std::string_view::npos || reply.find("FW") == std::string_view::npos) return false;
        return lineEndsAfter(reply, end);
    }};
}

ReplyExpectation expectWords(std::string sent, std::vector<std::string> words) {
    return {[sent = std::move(sent), words = std::move(words)](std::string_view reply) {
        const std::string_view rest = afterEcho(reply, sent);
        for (const std::string& w : words) {
            // A lone control byte is a whole answer; a word ends with its line.
            const bool control = w.size() == 1 && static_cast<unsigned char>(w[0]) < 0x20;
            if (control ? rest.find(w) != std::string_view::npos : wordEndsLine(rest, w)) return true;
        }
        return false;
    }};
}

ReplyExpectation expectWriteAccepted() {
    return expectWords("WRITE\r", {"OK", "UNKNOWNORDER"});
}

ReplyExpectation expectReadImage(int trailerPairs, std::size_t minBytes) {
    return {[trailerPairs, minBytes](std::string_view reply) {
        if (reply.find("UNKNOWNORDER") != std::string_view::npos) return wordEndsLine(reply, "UNKNOWNORDER");
        const ReadDecoding d = decodeReadReply(reply, trailerPairs, false);
        if (d.code != 0 || d.image.bytes.size() < minBytes) return false;
        // The image is whole only with its trailer: a line that starts where the hexadecimal pairs
        // end and has ended. A pause inside the pairs leaves hexadecimal digits where the trailer
        // would be, so a prefix whose checksum happens to hold is not taken for the image.
        const std::string_view body =
            reply.substr(0, 4) == "READ" ? reply.substr(std::min<std::size_t>(5, reply.size())) : reply;
        const std::string_view trailer = body.substr(std::min(body.size(), 2 * d.image.bytes.size()));
        if (trailer.empty() || std::isxdigit(static_cast<unsigned char>(trailer.front()))) return false;
        return trailer.back() == '\n';
    }};
}

ReplyExpectation expectControlByte(std::string sent) {
    return {[sent = std::move(sent)](std::string_view reply) {
                const std::string_view rest = afterEcho(reply, sent);
                if (rest.size() != 1) return false;
                const char c = rest[0];
                return c == '\x06' || c == '\x15' || c == '\x04';
            },
            /*endsAtOnce=*/true};
}

} // namespace tx

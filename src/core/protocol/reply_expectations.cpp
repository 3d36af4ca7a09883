#include "core/protocol/reply_expectations.h"

#include <memory>

#include "core/protocol/read_transaction.h"

namespace tx {

std::string_view afterEcho(std::string_view reply, std::string_view sent) {
    if (sent.empty()) return reply;
    if (reply.size() < sent.size() && sent.substr(0, reply.size()) == reply) return {};
    if (reply.substr(0, sent.size()) == sent) return reply.substr(sent.size());
    return reply;
}

ReplyExpectation expectHandshake() {
    return {[](std::string_view reply) {
        const std::size_t hw = reply.find("HW");
        if (hw == std::string_view::npos) return false;
        return reply.find("FW") != std::string_view::npos && reply.size() >= hw + 2 + 8;
    }};
}

ReplyExpectation expectWords(std::string sent, std::vector<std::string> words) {
    return {[sent = std::move(sent), words = std::move(words)](std::string_view reply) {
        const std::string_view rest = afterEcho(reply, sent);
        for (const std::string& w : words)
            if (rest.find(w) != std::string_view::npos) return true;
        return false;
    }};
}

ReplyExpectation expectWriteAccepted() {
    return expectWords("WRITE\r", {"OK", "UNKNOWNORDER"});
}

ReplyExpectation expectReadImage(int trailerPairs, std::size_t minBytes) {
    return {[trailerPairs, minBytes](std::string_view reply) {
        if (reply.find("UNKNOWNORDER") != std::string_view::npos) return true;
        const ReadDecoding d = decodeReadReply(reply, trailerPairs, false);
        return d.code == 0 && d.image.bytes.size() >= minBytes;
    }};
}

ReplyExpectation expectControlByte(std::string sent) {
    return {[sent = std::move(sent)](std::string_view reply) {
        const std::string_view rest = afterEcho(reply, sent);
        if (rest.size() != 1) return false;
        const char c = rest[0];
        return c == '\x06' || c == '\x15' || c == '\x04';
    }};
}

} // namespace tx

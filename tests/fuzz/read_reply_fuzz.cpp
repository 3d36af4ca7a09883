// Read replies: the decoding of a "READ" reply and the expectation that ends its receive early.

#include "fuzz/fuzz_target.h"

#include "core/protocol/hex.h"
#include "core/protocol/read_transaction.h"
#include "core/protocol/reply_expectations.h"

namespace {

TX_FUZZ_TARGET(readReply) {
    tx::fuzz::Input in{data};
    const std::uint8_t flags = in.byte();
    const int trailerPairs = flags % 6; // K of every module type lies in 0..5
    const bool checkUnknownOrder = flags & 0x80;
    const std::string_view reply = in.data;

    const tx::ReadDecoding d = tx::decodeReadReply(reply, trailerPairs, checkUnknownOrder);
    TX_FUZZ_CHECK(d.code == 0 || d.code == 21 || d.code == 22 || d.code == 29);
    // P is taken modulo 256 and never reaches past the reply.
    TX_FUZZ_CHECK(d.image.bytes.size() <= 255 && d.image.bytes.size() <= reply.size() / 2);
    if (d.code == 0) {
        TX_FUZZ_CHECK(!d.image.bytes.empty());
        std::uint8_t sum = 0;
        for (std::size_t i = 0; i + 1 < d.image.bytes.size(); ++i)
            sum = static_cast<std::uint8_t>(sum + d.image.bytes[i]);
        TX_FUZZ_CHECK(sum == d.image.bytes.back());
    }
    // A decoded image sent again as the module would send it decodes to the same bytes and verdict.
    if (!d.image.bytes.empty()) {
        const std::string again = tx::toHex(d.image.bytes) + std::string(2 * trailerPairs, '0');
        const tx::ReadDecoding e = tx::decodeReadReply(again, trailerPairs, checkUnknownOrder);
        TX_FUZZ_CHECK(e.code == d.code);
        TX_FUZZ_CHECK(e.image.bytes == d.image.bytes);
    }
    // The receive may only end early on a reply whose image the decoding accepts.
    const tx::ReplyExpectation expect = tx::expectReadImage(trailerPairs, flags >> 3 & 0x0F);
    if (expect.complete(reply) && reply.find("UNKNOWNORDER") == std::string_view::npos)
        TX_FUZZ_CHECK(tx::decodeReadReply(reply, trailerPairs, false).code == 0);
}

} // namespace

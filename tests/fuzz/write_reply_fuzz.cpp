// Replies to "WRITE" CR and to the data frame, judged by the write transaction of each variant.

#include "fuzz/fuzz_target.h"

#include <array>

#include "core/protocol/frames.h"
#include "core/protocol/session.h"
#include "core/protocol/write_transaction.h"
#include "support/scripted_driver.h"

namespace {

// Input: a byte of flags, then the reply to "WRITE" up to the first NUL, then the reply to the frame.
TX_FUZZ_TARGET(writeReply) {
    tx::fuzz::Input in{data};
    const std::uint8_t flags = in.byte();
    const std::string accept(in.until('\0'));
    const std::string judged(in.data);

    static constexpr std::array<std::uint8_t, 5> kData{0x12, 0x0D, 0x00, 0xFF, 0x4F};
    tx::WriteRequest request;
    request.variant = static_cast<tx::WriteVariant>(flags % 6);
    request.typeCode = 0x41;
    request.encoding = flags & 0x08 ? tx::FrameEncoding::Binary : tx::FrameEncoding::HexText;
    request.data = kData;
    request.successCode = 2;
    request.emptyAcceptCode = flags & 0x10 ? 22 : 0;
    const std::string frame =
        *tx::buildFrame(request.typeCode, request.address, request.data, request.encoding);

    tx::test::ScriptedDriver drv;
    drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
    drv.responder = [&](tx::test::ScriptedDriver& d, std::string_view written) {
        const std::string& reply = written == "WRITE\r" ? accept : judged;
        if (!reply.empty()) d.reply(5, reply);
    };
    tx::D2xxUnit unit{drv};
    tx::Session session{unit};
    TX_FUZZ_CHECK(unit.openByDescription("TX_BRIDGE v2.0") == tx::FT_OK);

    const std::uint8_t code = tx::WriteTransaction(session, request);
    TX_FUZZ_CHECK(session.ResultCode == code);
    TX_FUZZ_CHECK(code == 2 || code == 21 || code == 22 || code == 23 || code == 29 || code == 31);
    const tx::WriteWords words = tx::writeWords(request.variant);
    const bool asks = request.variant == tx::WriteVariant::A || request.variant == tx::WriteVariant::B;
    const bool unknown =
        request.variant == tx::WriteVariant::A && accept.find("UNKNOWNORDER") != std::string::npos;
    if (asks && (accept.find("OK") == std::string::npos || unknown)) {
        // Refused before the frame: nothing but "WRITE" went out.
        TX_FUZZ_CHECK(drv.writes.size() == 1);
        if (code != 22 && code != 29) TX_FUZZ_CHECK(code == tx::judgeWriteReply(accept, words, 2));
        return;
    }
    TX_FUZZ_CHECK(code != 22 && code != 29);
    TX_FUZZ_CHECK(drv.writes.size() == 2 && drv.writes[1].bytes == frame);
    TX_FUZZ_CHECK(code == tx::judgeWriteReply(judged, words, 2));
}

} // namespace

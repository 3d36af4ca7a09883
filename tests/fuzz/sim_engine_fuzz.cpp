// The simulated module fed whatever the PC might send.

#include "fuzz/fuzz_target.h"

#include "sim/sim_engine.h"

namespace {

constexpr const char* kFaults[] = {"",          "drop-byte=3", "corrupt-byte=2", "bad-checksum",
                                   "crc-error", "nak-block=1", "hang-up=READ",   "wrong-baud"};

// Input: module, flags and pacing bytes, then the bytes the PC sends, one write per CR-ended piece.
TX_FUZZ_TARGET(simEngine) {
    tx::fuzz::Input in{data};
    const auto types = tx::moduleTypes();
    const std::uint8_t which = in.byte();
    const tx::ModuleType& type = types[which % types.size()];
    const std::uint8_t flags = in.byte();
    const std::uint64_t gapUs = (in.byte() % 32) * 25'000ull;

    tx::SimConfig config;
    config.module.hardware = std::string(type.hardware[(which / types.size()) % type.hardware.size()]);
    config.module.startInCommMode = flags & 0x02;
    config.echo = flags & 0x01;
    if (flags >> 5) TX_FUZZ_CHECK(tx::addFault(config.faults, kFaults[flags >> 5]).empty());
    tx::SimEngine engine(config);
    const std::uint32_t listen = engine.module().baud();
    const std::uint32_t baud = flags & 0x04 ? (listen == 9600 ? 115200 : 9600) : listen;

    std::uint64_t now = 0;
    auto drainTo = [&](std::uint64_t t) {
        const std::size_t due = engine.countDue(t);
        TX_FUZZ_CHECK(engine.takeDue(t).size() == due);
        TX_FUZZ_CHECK(engine.countDue(t) == 0);
        if (const auto next = engine.nextOutputUs()) TX_FUZZ_CHECK(*next > t);
    };
    while (!in.data.empty()) {
        const std::size_t end = in.data.find('\r');
        const std::size_t length = end == std::string_view::npos ? in.data.size() : end + 1;
        engine.receive(now, in.data.substr(0, length), baud);
        in.data.remove_prefix(length);
        now += gapUs;
        drainTo(now);
    }
    // Whatever is still to come ends: the module answers each command once.
    for (int taken = 0; engine.nextOutputUs(); ++taken) {
        TX_FUZZ_CHECK(taken < 100000);
        drainTo(*engine.nextOutputUs());
    }
}

} // namespace

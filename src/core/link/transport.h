#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/d2xx_unit.h"

namespace tx {

// What a line of the byte trace holds: bytes sent, bytes received as (part of) a reply, bytes
// left on the line before a command and set aside, or a note about the line in words.
enum class TraceKind { Sent, Received, Drained, Note };

// What an exchange knows about the reply it waits for. `complete` is asked after every chunk
// that arrives; once it says the reply is whole (its structure complete, with the trailer the
// protocol gives it) and the line then stays quiet for longer than the converter can hold bytes
// back, the receive ends without waiting out the read window.
struct ReplyExpectation {
    std::function<bool(std::string_view reply)> complete;
    // A reply that is a single control byte (XMODEM's ACK or NAK) ends the moment it is whole: it
    // has no line end, and nothing belongs to it after it. What may still follow is set aside
    // before the next command.
    bool endsAtOnce = false;
};

// Carries every exchange with a module: a delay, a send of one frame (at most 255 bytes) and a
// receive that waits for the first byte of a reply and then collects the whole reply.
//
// The reference timing: the receive looks for a first byte every 10 ms for a budget of 500 ms
// (only the first 49 looks can lead to a read), then reads for one read time-out, so a reply is
// everything that arrives in that window. With compat timing that is kept exactly. Otherwise the
// first byte is taken the moment it arrives, the reply window ends where the reference one ends,
// and a reply that meets its expectation ends once the line has been quiet for quietGapMs(); bytes
// left on the line before a command are read until the line is quiet and set aside (traced as
// drained), unless the sender keeps them because they may be the answer it waits for.
//
// The unit must outlive the transport. Calls come from one thread at a time.
class Transport {
public:
    explicit Transport(D2xxUnit& unit);

    D2xxUnit& unit() { return unit_; }
    Clock& clock() { return unit_.clock(); }

    bool compatTiming() const { return compatTiming_; }
    void setCompatTiming(bool on) { compatTiming_ = on; }

    // Called with every chunk sent, received or drained, and every note, stamped with the clock's
    // time.
    using Trace = std::function<void(std::uint64_t timeMs, TraceKind kind, std::string_view bytes)>;
    void setTrace(Trace trace) { trace_ = std::move(trace); }

    // Writes a note about the line into the trace.
    void note(std::string_view text);

    // Returns once `ms` milliseconds have passed on the clock.
    void Delay(std::uint64_t ms);

    // What SendFrame does with bytes already waiting: set them aside first (they belong to an
    // earlier reply), or keep them for the next receive (a repeated request whose earlier answer
    // may still be on its way, as the handshake's).
    enum class Pending { Drain, Keep };

    // Writes the frame; returns true when every byte left. A short write reports
    // "Zapisovaná data se nepodařilo úspěšně přenést #1!!!" and returns false. Longer frames
    // than 255 bytes are refused the same way, nothing sent. The reference timing never drains.
    bool SendFrame(std::string_view frame, Pending pending = Pending::Drain);

    // Receives one reply into LastReply() and returns it (empty when nothing arrived). Every byte,
    // NUL and control bytes too, becomes one character.
    const std::string& ReceiveReply(const ReplyExpectation* expect = nullptr);
    const std::string& LastReply() const { return lastReply_; }

    // Receives for at most `windowMs` into LastReply(), ending early once `expect` holds and the
    // line has been quiet for quietGapMs(); what arrives later stays for the next receive. For
    // probes that repeat a request quickly (the handshake of the quick timing).
    const std::string& ReceiveWithin(std::uint64_t windowMs, const ReplyExpectation& expect);

    // Reads the bytes waiting on the line, and what follows until the line has been quiet for
    // quietGapMs() (for at most one read window more), and sets them aside, traced as drained.
    // With `atLeastMs` it also waits that long for bytes to set aside, even when none wait yet:
    // the answers to requests repeated while an earlier answer was still on its way.
    void setAside(std::uint64_t atLeastMs = 0);

    // How long the line must stay quiet after a whole reply before the receive ends: longer than
    // the converter may hold bytes back (its latency timer as the driver reports it, 16 ms when
    // unknown) plus three character times at the current rate and 2 ms for the USB schedule.
    std::uint64_t quietGapMs() const;

    static constexpr std::uint64_t kPollMs = 10;
    static constexpr std::uint64_t kBudgetMs = 500;
    static constexpr std::size_t kMaxFrame = 255;
    static constexpr std::uint32_t kReadBuffer = 65536;
    static constexpr std::uint32_t kUnknownLatencyMs = 16;

private:
    void receiveCompat();
    void receiveFast(const ReplyExpectation* expect);
    // Reads what arrives until `windowEnd`, or until `expect` holds and the line has been quiet.
    void collectUntil(std::uint64_t windowEnd, const ReplyExpectation* expect);
    void append(const std::uint8_t* data, std::uint32_t count);

    D2xxUnit& unit_;
    bool compatTiming_ = false;
    Trace trace_;
    std::string lastReply_;
    std::vector<std::uint8_t> rx_;
};

} // namespace tx

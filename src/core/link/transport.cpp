#include "core/link/transport.h"

#include <algorithm>

#include "core/link/clock.h"

namespace tx {

Transport::Transport(D2xxUnit& unit) : unit_(unit), rx_(kReadBuffer) {}

void Transport::Delay(std::uint64_t ms) {
    Clock& c = clock();
    const std::uint64_t end = c.nowMs() + ms;
    for (std::uint64_t now = c.nowMs(); now < end; now = c.nowMs()) c.sleepMs(end - now);
}

bool Transport::SendFrame(std::string_view frame) {
    if (frame.size() > kMaxFrame) {
        unit_.report("Zapisovaná data se nepodařilo úspěšně přenést #1!!!");
        return false;
    }
    // Bytes left over from an earlier reply must not be taken for the start of the next one. The
    // reference timing never drops anything, so it keeps them.
    if (!compatTiming_) {
        std::uint32_t waiting = 0;
        if (unit_.driver().getQueueStatus(waiting) == FT_OK && waiting > 0) unit_.purgeReceive();
    }
    if (trace_) trace_(clock().nowMs(), TraceKind::Sent, frame);
    const auto length = static_cast<std::uint32_t>(frame.size());
    std::uint32_t written = unit_.write(reinterpret_cast<const std::uint8_t*>(frame.data()), length);
    if ((written & 0xFF) != (length & 0xFF)) {
        unit_.report("Zapisovaná data se nepodařilo úspěšně přenést #1!!!");
        return false;
    }
    return true;
}

void Transport::append(const std::uint8_t* data, std::uint32_t count) {
    if (count == 0) return;
    const std::string_view chunk(reinterpret_cast<const char*>(data), count);
    lastReply_.append(chunk);
    if (trace_) trace_(clock().nowMs(), TraceKind::Received, chunk);
}

const std::string& Transport::ReceiveReply(const ReplyExpectation* expect) {
    lastReply_.clear();
    if (compatTiming_)
        receiveCompat();
    else
        receiveFast(expect);
    return lastReply_;
}

void Transport::receiveCompat() {
    Clock& c = clock();
    const std::uint64_t start = c.nowMs();
    // Poll k (1..50) looks at the queue at start + 10k; data seen by polls 1..49 leads to a read.
    const std::uint64_t lastReadPoll = start + (kBudgetMs / kPollMs - 1) * kPollMs;
    const bool arrived = unit_.driver().waitReadable(lastReadPoll - std::min(lastReadPoll, c.nowMs()));
    const std::uint64_t seen = c.nowMs();
    if (!arrived) {
        Delay(start + kBudgetMs - std::min(start + kBudgetMs, seen));
        std::uint32_t waiting = 0;
        unit_.getQueueStatus(waiting);
        return;
    }
    // Wait for the poll that would have seen the byte.
    const std::uint64_t since = seen - start;
    const std::uint64_t poll = std::max<std::uint64_t>(1, (since + kPollMs - 1) / kPollMs);
    Delay(start + poll * kPollMs - std::min(start + poll * kPollMs, seen));
    std::uint32_t waiting = 0;
    if (unit_.getQueueStatus(waiting) != FT_OK) return;
    append(rx_.data(), unit_.read(rx_.data(), kReadBuffer));
}

std::uint64_t Transport::quietGapMs() const {
    // A few character times (10 bits each) at the current rate, at least a few milliseconds for
    // the USB latency of the converter.
    const std::uint64_t charTimes = 4 * 10 * 1000 / std::max<std::uint32_t>(1, unit_.baudRate()) + 1;
    return std::max<std::uint64_t>(5, charTimes);
}

void Transport::receiveFast(const ReplyExpectation* expect) {
    Clock& c = clock();
    CableDriver& drv = unit_.driver();
    const std::uint64_t start = c.nowMs();
    const std::uint64_t firstByteDeadline = start + kBudgetMs - kPollMs;
    if (!drv.waitReadable(firstByteDeadline - std::min(firstByteDeadline, c.nowMs()))) return;
    std::uint32_t waiting = 0;
    if (unit_.getQueueStatus(waiting) != FT_OK) return;
    if (!expect || !expect->complete) {
        append(rx_.data(), unit_.read(rx_.data(), kReadBuffer));
        return;
    }
    // Read what has come, as it comes, until the expectation holds and the line is quiet, or the
    // reference read window after the first byte has passed.
    const std::uint64_t windowEnd = c.nowMs() + unit_.readTimeoutMs();
    while (true) {
        if (unit_.getQueueStatus(waiting) != FT_OK) return;
        if (waiting > 0) {
            const std::uint32_t want = std::min<std::uint32_t>(waiting, kReadBuffer);
            const std::uint32_t got = unit_.read(rx_.data(), want);
            append(rx_.data(), got);
            if (unit_.lastStatus() != FT_OK) return;
        }
        const std::uint64_t now = c.nowMs();
        if (now >= windowEnd) return;
        const bool whole = expect->complete(lastReply_);
        const std::uint64_t wait = whole ? std::min(quietGapMs(), windowEnd - now) : windowEnd - now;
        if (!drv.waitReadable(wait)) {
            if (whole || c.nowMs() >= windowEnd) return;
        }
    }
}

} // namespace tx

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

void Transport::note(std::string_view text) {
    if (trace_) trace_(clock().nowMs(), TraceKind::Note, text);
}

bool Transport::SendFrame(std::string_view frame, Pending pending) {
    if (frame.size() > kMaxFrame) {
        unit_.report("Zapisovaná data se nepodařilo úspěšně přenést #1!!!");
        return false;
    }
    if (!compatTiming_ && pending == Pending::Drain) setAside();
    if (trace_) trace_(clock().nowMs(), TraceKind::Sent, frame);
    const auto length = static_cast<std::uint32_t>(frame.size());
    std::uint32_t written = unit_.write(reinterpret_cast<const std::uint8_t*>(frame.data()), length);
    if ((written & 0xFF) != (length & 0xFF)) {
        unit_.report("Zapisovaná data se nepodařilo úspěšně přenést #1!!!");
        return false;
    }
    return true;
}

void Transport::setAside(std::uint64_t atLeastMs) {
    // Bytes left over from an earlier reply must not be taken for the start of the next one. They
    // are read until the line has been quiet for the gap (a reply's tail may still be held by the
    // converter), for at most one read window, so a chattering line cannot stall the command.
    Clock& c = clock();
    CableDriver& drv = unit_.driver();
    const std::uint64_t until = c.nowMs() + atLeastMs;
    if (atLeastMs > 0) drv.waitReadable(atLeastMs);
    std::uint32_t waiting = 0;
    if (drv.getQueueStatus(waiting) != FT_OK || waiting == 0) {
        Delay(until - std::min(until, c.nowMs()));
        return;
    }
    const std::uint64_t end = std::max(until, c.nowMs() + unit_.readTimeoutMs());
    while (true) {
        if (drv.getQueueStatus(waiting) != FT_OK) return;
        if (waiting > 0) {
            const std::uint32_t got = unit_.read(rx_.data(), std::min<std::uint32_t>(waiting, kReadBuffer));
            if (trace_ && got > 0)
                trace_(c.nowMs(), TraceKind::Drained,
                       std::string_view(reinterpret_cast<const char*>(rx_.data()), got));
            if (unit_.lastStatus() != FT_OK) return;
        }
        const std::uint64_t now = c.nowMs();
        if (now >= end) return;
        const std::uint64_t wait = now < until ? until - now : std::min(quietGapMs(), end - now);
        if (!drv.waitReadable(wait) && now >= until) return;
    }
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
    std::uint64_t latency = unit_.driver().latencyTimerMs();
    if (latency == 0) latency = kUnknownLatencyMs;
    const std::uint64_t baud = std::max<std::uint32_t>(1, unit_.baudRate());
    const std::uint64_t threeChars = (3 * 10 * 1000 + baud - 1) / baud;
    return latency + threeChars + 2;
}

void Transport::receiveFast(const ReplyExpectation* expect) {
    Clock& c = clock();
    const std::uint64_t start = c.nowMs();
    const std::uint64_t firstByteDeadline = start + kBudgetMs - kPollMs;
    if (!unit_.driver().waitReadable(firstByteDeadline - std::min(firstByteDeadline, c.nowMs()))) return;
    // The reference reads from the poll that saw the first byte for one read time-out; the reply
    // window ends there, so a reply is cut where the reference would cut it and never earlier.
    const std::uint64_t seen = c.nowMs() - start;
    const std::uint64_t poll = std::max<std::uint64_t>(1, (seen + kPollMs - 1) / kPollMs);
    collectUntil(start + poll * kPollMs + unit_.readTimeoutMs(), expect);
}

const std::string& Transport::ReceiveWithin(std::uint64_t windowMs, const ReplyExpectation& expect) {
    lastReply_.clear();
    collectUntil(clock().nowMs() + windowMs, &expect);
    return lastReply_;
}

void Transport::collectUntil(std::uint64_t windowEnd, const ReplyExpectation* expect) {
    Clock& c = clock();
    CableDriver& drv = unit_.driver();
    std::uint32_t waiting = 0;
    while (true) {
        if (unit_.getQueueStatus(waiting) != FT_OK) return;
        if (waiting > 0) {
            const std::uint32_t got = unit_.read(rx_.data(), std::min<std::uint32_t>(waiting, kReadBuffer));
            append(rx_.data(), got);
            if (unit_.lastStatus() != FT_OK) return;
        }
        const std::uint64_t now = c.nowMs();
        if (now >= windowEnd) return;
        const bool whole = expect && expect->complete && !lastReply_.empty() && expect->complete(lastReply_);
        if (whole && expect->endsAtOnce) return;
        const std::uint64_t wait = whole ? std::min(quietGapMs(), windowEnd - now) : windowEnd - now;
        if (!drv.waitReadable(wait) && whole) return;
    }
}

} // namespace tx

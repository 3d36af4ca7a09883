#pragma once

#include <cstdint>

namespace tx {

// Every wait of the link and the protocol goes through a clock, so that unit tests run on virtual
// time: exact and instant. Times are milliseconds on a monotonic scale.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t nowMs() = 0;
    // Returns once at least `ms` milliseconds have passed.
    virtual void sleepMs(std::uint64_t ms) = 0;
};

// The monotonic system clock.
class SteadyClock final : public Clock {
public:
    std::uint64_t nowMs() override;
    void sleepMs(std::uint64_t ms) override;
};

// Time that moves only when somebody waits: sleeping advances it at once. Not thread-safe; one
// test thread owns it.
class VirtualClock final : public Clock {
public:
    std::uint64_t nowMs() override { return now_; }
    void sleepMs(std::uint64_t ms) override { now_ += ms; }
    void advanceTo(std::uint64_t t) {
        if (t > now_) now_ = t;
    }

private:
    std::uint64_t now_ = 0;
};

// The process's shared monotonic clock.
Clock& systemClock();

} // namespace tx

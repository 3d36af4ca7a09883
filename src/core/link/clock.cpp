/*
 * Provides the real-time Clock, which reads and sleeps on std::chrono::steady_clock, and the
 * single instance shared by the process.
 */
#include "core/link/clock.h"

#include <chrono>
#include <thread>

namespace tx {

std::uint64_t SteadyClock::nowMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SteadyClock::sleepMs(std::uint64_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Clock& systemClock() {
    // A function-local static is created once, on first use, thread-safely in C++11.
    static SteadyClock clock;
    return clock;
}

} // namespace tx

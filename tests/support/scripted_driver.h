#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/cable_driver.h"
#include "core/link/clock.h"

namespace tx::test {

// A cable driver for unit tests on a virtual clock. The test lists devices, schedules bytes to
// arrive at virtual times, and answers writes with rules. Every wait advances the clock to the
// next arrival or the time-out, so timing cases run exactly and instantly.
class ScriptedDriver final : public CableDriver {
public:
    struct Device {
        std::string description;
        std::string serial;
        bool openable = true;
        // How many description queries answer empty before the real one (a slow device).
        int emptyDescriptions = 0;
    };
    struct Written {
        std::uint64_t timeMs;
        std::string bytes;
        std::uint32_t baud;
    };
    // A rule answers a write: given the bytes written, it may schedule a reply.
    using Responder = std::function<void(ScriptedDriver& drv, std::string_view written)>;

    VirtualClock virtualClock;
    std::vector<Device> devices;
    std::vector<Written> writes;
    std::string openDescription; // description of the open device; empty when closed
    int opens = 0;
    std::uint32_t baud = 9600;
    std::uint32_t readTimeoutMs = 250;
    std::uint32_t writeTimeoutMs = 150;
    std::uint32_t driverVersion = 0x00020C1C;
    std::uint32_t libraryVersion = 0x00030215;
    Responder responder;
    // Status overrides for failure cases (0 = normal behaviour).
    FtStatus countStatus = FT_OK, openStatus = FT_OK, baudStatus = FT_OK, timeoutStatus = FT_OK,
             dataStatus = FT_OK, flowStatus = FT_OK, queueStatus = FT_OK, readStatus = FT_OK;
    // Writes move at most this many bytes (for short-write cases); -1 = all.
    int writeLimit = -1;

    // Schedules bytes to arrive: the first at `atMs`, the next each `gapMs` later.
    void arrive(std::uint64_t atMs, std::string_view bytes, std::uint64_t gapMs = 0);
    // Schedules a reply relative to now.
    void reply(std::uint64_t afterMs, std::string_view bytes, std::uint64_t gapMs = 0) {
        arrive(virtualClock.nowMs() + afterMs, bytes, gapMs);
    }
    // Bytes that have arrived by now and were not read yet.
    std::size_t waiting() const;
    // Removes the device list entry at index (the cable pulled out); closes it if open.
    void unplug(std::size_t index);

    FtStatus listCount(std::uint32_t& count) override;
    FtStatus listDescription(std::uint32_t index, std::string& description) override;
    FtStatus listSerial(std::uint32_t index, std::string& serial) override;
    FtStatus openByDescription(const std::string& description) override;
    FtStatus close() override;
    FtStatus setBaudRate(std::uint32_t b) override;
    FtStatus setDataCharacteristics(std::uint8_t, std::uint8_t, std::uint8_t) override;
    FtStatus setFlowControl(std::uint16_t, std::uint8_t, std::uint8_t) override;
    FtStatus setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
    FtStatus getQueueStatus(std::uint32_t& bytesWaiting) override;
    FtStatus read(std::uint8_t* buffer, std::uint32_t wanted, std::uint32_t& bytesRead) override;
    FtStatus write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) override;
    FtStatus purgeReceive() override;
    FtStatus getDriverVersion(std::uint32_t& version) override;
    FtStatus getLibraryVersion(std::uint32_t& version) override;
    bool waitReadable(std::uint64_t timeoutMs) override;
    Clock& clock() override { return virtualClock; }

private:
    struct Byte {
        std::uint64_t at;
        std::uint8_t value;
    };
    std::deque<Byte> pending_; // sorted by arrival time
    std::vector<int> descriptionQueries_;
};

} // namespace tx::test

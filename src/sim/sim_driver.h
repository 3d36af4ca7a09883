#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/link/cable_driver.h"
#include "core/link/clock.h"
#include "sim/sim_engine.h"

namespace tx {

// The cable driver with a virtual module behind it, inside the process: one cable
// "TX_BRIDGE v2.0" (serial "TXSIM0001") and the module of `config` on its bus.
//
// Time runs on the given clock: on a VirtualClock waits jump straight to the next byte or the
// time-out, so tests are exact and instant; on a SteadyClock waits really sleep (the GUI's demo
// mode). The line settings behave as on the converter: the rate set here is the PC's side, a
// module listening at another rate does not hear it, and the settings stay across close and open.
// Bytes the module sends while the cable is closed are lost. After the hang-up fault the cable is
// gone: it is no longer listed and calls on it fail with FT_IO_ERROR.
//
// The clock must outlive the driver. Calls come from one thread at a time.
class SimDriver final : public CableDriver {
public:
    SimDriver(Clock& clock, const SimConfig& config);

    SimEngine& engine() { return engine_; }
    SimModule& module() { return engine_.module(); }
    std::uint32_t baud() const { return baud_; }

    FtStatus listCount(std::uint32_t& count) override;
    FtStatus listDescription(std::uint32_t index, std::string& description) override;
    FtStatus listSerial(std::uint32_t index, std::string& serial) override;
    FtStatus openByDescription(const std::string& description) override;
    FtStatus close() override;
    FtStatus setBaudRate(std::uint32_t baud) override;
    FtStatus setDataCharacteristics(std::uint8_t wordLength, std::uint8_t stopBits,
                                    std::uint8_t parity) override;
    FtStatus setFlowControl(std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff) override;
    FtStatus setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
    FtStatus getQueueStatus(std::uint32_t& bytesWaiting) override;
    FtStatus read(std::uint8_t* buffer, std::uint32_t wanted, std::uint32_t& bytesRead) override;
    FtStatus write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) override;
    FtStatus purgeReceive() override;
    FtStatus getDriverVersion(std::uint32_t& version) override;
    FtStatus getLibraryVersion(std::uint32_t& version) override;
    bool waitReadable(std::uint64_t timeoutMs) override;
    Clock& clock() override { return clock_; }
    // The simulated converter's latency timer; an ideal line reports the smallest the driver knows.
    std::uint32_t latencyTimerMs() const override {
        return std::max<std::uint32_t>(1, engine_.config().line.latencyMs);
    }

    static constexpr const char* kDescription = "TX_BRIDGE v2.0";
    static constexpr const char* kSerial = "TXSIM0001";

private:
    std::uint64_t nowUs() { return clock_.nowMs() * 1000; }
    bool gone();
    // Moves the bytes that have arrived by now into the receive queue.
    void collect();
    // Sleeps until the next byte arrives or `endMs`, whichever is first; false at `endMs`.
    bool waitUntilByteOr(std::uint64_t endMs);

    Clock& clock_;
    SimEngine engine_;
    bool open_ = false;
    std::uint32_t baud_ = 9600;
    std::uint32_t readTimeoutMs_ = 250;
    std::uint32_t writeTimeoutMs_ = 150;
    std::string rx_;
};

} // namespace tx

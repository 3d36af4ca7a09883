#pragma once

// The tty driver on a txsim pty, reporting the latency timer txsim was started with.
//
// A pty has no converter behind it, so the tty driver reports no latency timer and the transport
// assumes the FT232R's default of 16 ms; with `txsim --latency 1` that would measure the quiet gap
// of a 16 ms line on a 1 ms one. This decorator answers latencyTimerMs() with the simulated value
// and passes every other call to the tty driver. It also counts the bytes written and read, so a
// benchmark can tell the time those bytes need on the wire.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "core/link/cable_driver.h"
#include "core/link/tty_driver.h"

namespace tx::bench {

class SimLatencyDriver final : public CableDriver {
public:
    SimLatencyDriver(const std::string& port, std::uint32_t latencyMs) : tty_(port), latencyMs_(latencyMs) {}

    FtStatus listCount(std::uint32_t& count) override { return tty_.listCount(count); }
    FtStatus listDescription(std::uint32_t index, std::string& description) override {
        return tty_.listDescription(index, description);
    }
    // A pty has no USB serial number; the bench's cable gets one, so txctl can keep the rate its
    // module answered at, as it does for a real cable.
    FtStatus listSerial(std::uint32_t index, std::string& serial) override {
        const FtStatus status = tty_.listSerial(index, serial);
        if (status == FT_OK && serial.empty()) serial = "TXBENCH1";
        return status;
    }
    FtStatus openByDescription(const std::string& description) override {
        return tty_.openByDescription(description);
    }
    FtStatus close() override { return tty_.close(); }
    FtStatus setBaudRate(std::uint32_t baud) override { return tty_.setBaudRate(baud); }
    FtStatus setDataCharacteristics(std::uint8_t wordLength, std::uint8_t stopBits,
                                    std::uint8_t parity) override {
        return tty_.setDataCharacteristics(wordLength, stopBits, parity);
    }
    FtStatus setFlowControl(std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff) override {
        return tty_.setFlowControl(mode, xon, xoff);
    }
    FtStatus setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override {
        return tty_.setTimeouts(readMs, writeMs);
    }
    FtStatus getQueueStatus(std::uint32_t& bytesWaiting) override {
        return tty_.getQueueStatus(bytesWaiting);
    }
    FtStatus read(std::uint8_t* buffer, std::uint32_t wanted, std::uint32_t& bytesRead) override {
        const FtStatus status = tty_.read(buffer, wanted, bytesRead);
        received_ += bytesRead;
        return status;
    }
    FtStatus write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) override {
        if (!firstWrite_) firstWrite_ = std::chrono::steady_clock::now();
        const FtStatus status = tty_.write(data, count, written);
        sent_ += written;
        return status;
    }
    FtStatus purgeReceive() override { return tty_.purgeReceive(); }
    FtStatus getDriverVersion(std::uint32_t& version) override { return tty_.getDriverVersion(version); }
    FtStatus getLibraryVersion(std::uint32_t& version) override { return tty_.getLibraryVersion(version); }
    bool waitReadable(std::uint64_t timeoutMs) override { return tty_.waitReadable(timeoutMs); }
    Clock& clock() override { return tty_.clock(); }
    std::uint32_t latencyTimerMs() const override { return latencyMs_; }
    std::string openNote() const override { return tty_.openNote(); }
    std::string lastOpenProblem() const override { return tty_.lastOpenProblem(); }

    // Bytes written to and read from the line since construction (reads include the bus echo).
    std::uint64_t bytesSent() const { return sent_; }
    std::uint64_t bytesReceived() const { return received_; }
    // When the first byte was written (the first exchange with the module began).
    std::optional<std::chrono::steady_clock::time_point> firstWrite() const { return firstWrite_; }

private:
    TtyDriver tty_;
    std::uint32_t latencyMs_;
    std::uint64_t sent_ = 0;
    std::uint64_t received_ = 0;
    std::optional<std::chrono::steady_clock::time_point> firstWrite_;
};

} // namespace tx::bench

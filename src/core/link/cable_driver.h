#pragma once

#include <cstdint>
#include <string>

#include "core/link/ft_status.h"

namespace tx {

class Clock;

// The cable as the D2XX library presents it: a list of devices known by index, one of which is
// opened by its description, then line settings, writes, queue status and reads with a time-out.
// Backends: TtyDriver (a serial tty), SimDriver (a virtual module in the process) and the scripted
// fake of the tests. One device is open at a time. Calls come from one thread at a time.
class CableDriver {
public:
    virtual ~CableDriver() = default;

    // Number of devices in the list. A later call may list a different set (devices come and go).
    virtual FtStatus listCount(std::uint32_t& count) = 0;
    // USB description (product string) and serial number of the device at `index`.
    virtual FtStatus listDescription(std::uint32_t index, std::string& description) = 0;
    virtual FtStatus listSerial(std::uint32_t index, std::string& serial) = 0;

    // Opens the first listed device whose description equals `description`. Closes nothing:
    // opening while a device is open fails with FT_DEVICE_NOT_OPENED.
    virtual FtStatus openByDescription(const std::string& description) = 0;
    virtual FtStatus close() = 0;

    // Line settings. They stay in force for the device after close: the next open keeps them.
    virtual FtStatus setBaudRate(std::uint32_t baud) = 0;
    virtual FtStatus setDataCharacteristics(std::uint8_t wordLength, std::uint8_t stopBits,
                                            std::uint8_t parity) = 0;
    virtual FtStatus setFlowControl(std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff) = 0;
    virtual FtStatus setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) = 0;

    // Number of received bytes waiting to be read.
    virtual FtStatus getQueueStatus(std::uint32_t& bytesWaiting) = 0;
    // Reads until `wanted` bytes have arrived or the read time-out has passed since the call;
    // `bytesRead` tells how many were stored in `buffer`.
    virtual FtStatus read(std::uint8_t* buffer, std::uint32_t wanted, std::uint32_t& bytesRead) = 0;
    // Writes `count` bytes; `written` tells how many left.
    virtual FtStatus write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) = 0;
    // Discards received bytes not yet read.
    virtual FtStatus purgeReceive() = 0;

    // Versions in the 0x00MMmmbb form.
    virtual FtStatus getDriverVersion(std::uint32_t& version) = 0;
    virtual FtStatus getLibraryVersion(std::uint32_t& version) = 0;

    // Blocks until at least one received byte waits or `timeoutMs` has passed on the driver's
    // clock; returns whether a byte waits. Blocks on the device, never polls by sleeping.
    virtual bool waitReadable(std::uint64_t timeoutMs) = 0;

    // The clock this driver's time runs on (real for a real device, virtual for the fake).
    virtual Clock& clock() = 0;

    // How long the converter of the open device may hold received bytes back before it hands them
    // to the PC (its latency timer), in milliseconds, as the system reports it; 0 when unknown.
    virtual std::uint32_t latencyTimerMs() const { return 0; }
    // What the last successful open noticed about the line that a byte trace should show (the
    // low-latency request refused, the latency timer it got). Empty when there is nothing to say.
    virtual std::string openNote() const { return {}; }

    // Why the last open failed, in words for the user, when the status alone does not say it
    // (a permission problem names the device and the fix). Empty otherwise.
    virtual std::string lastOpenProblem() const { return {}; }
};

} // namespace tx

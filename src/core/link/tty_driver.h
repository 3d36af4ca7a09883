#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/link/cable_driver.h"
#include "core/link/clock.h"

namespace tx {

// A serial device as enumeration finds it.
struct SerialPortInfo {
    std::string devnode;     // /dev/ttyUSB0
    std::string description; // USB product string
    std::string serial;      // USB serial number
    std::string driver;      // kernel driver of the USB interface (ftdi_sio)
};

// Lists the USB serial ttys through libudev: product string and serial number of the parent USB
// device. Returns an empty list when udev cannot be asked.
std::vector<SerialPortInfo> enumerateUsbSerialPorts();

// The message for a cable that is present but may not be opened: names the device and the fix.
std::string permissionProblemText(const std::string& devnode);

// What became of the request for low latency (ASYNC_LOW_LATENCY) when a device opened.
enum class LowLatency {
    Set,             // the driver took the flag and reports it back
    Refused,         // the driver refused it, or took the call and dropped the flag
    NoSerialSettings // the tty has no serial settings at all (a pty)
};

// The converter's latency timer as sysfs gave it when a device opened.
struct LatencyTimerReading {
    enum class Kind {
        Read,        // `ms` holds it, 1 to 255
        NoAttribute, // the tty's device has no latency_timer (a pty, a converter of another make)
        Unreadable   // present but not a regular file, not readable, or not a number from 1 to 255
    };
    Kind kind = Kind::NoAttribute;
    std::uint32_t ms = 0;
};

// The line a byte trace shows about a device just opened: the low-latency request and the latency
// timer, e.g. "low latency set; latency timer 1 ms".
std::string lineOpenNote(LowLatency lowLatency, const LatencyTimerReading& timer);

// The cable on a POSIX tty (termios): 9600/115200 Bd, 8N1, no flow control, reads with a time-out
// that return what arrived, queue status via FIONREAD, and the FTDI latency timer lowered through
// ASYNC_LOW_LATENCY where the driver allows it.
//
// Without an explicit port the device list is the USB serial ttys found by udev. With one (a real
// tty or a pty) the list is that one device, taken as a supported cable: its description is the
// USB product string when udev knows one, else "TX_BRIDGE v2.0".
//
// After an open the driver reads back the latency timer the converter got from the usb-serial
// device's `latency_timer` attribute under `sysfsRoot` (found through the opened tty's device
// number, so a /dev/serial/by-id link or a node of another name leads to the same attribute).
class TtyDriver final : public CableDriver {
public:
    explicit TtyDriver(std::optional<std::string> explicitPort = std::nullopt,
                       std::string sysfsRoot = "/sys");
    ~TtyDriver() override;
    TtyDriver(const TtyDriver&) = delete;
    TtyDriver& operator=(const TtyDriver&) = delete;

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
    std::string lastOpenProblem() const override { return openProblem_; }
    // The latency timer read back at the last open while the device is open; 0 when closed or when
    // the attribute was missing or unreadable.
    std::uint32_t latencyTimerMs() const override { return latencyMs_; }
    // lineOpenNote() of the last successful open; empty before any.
    std::string openNote() const override { return openNote_; }

    // The device node open now (empty when closed).
    const std::string& openDevice() const { return openNode_; }

    static constexpr const char* kDefaultDescription = "TX_BRIDGE v2.0";

private:
    void refreshList();
    FtStatus applyLine();

    std::optional<std::string> explicitPort_;
    std::string sysfsRoot_;
    std::vector<SerialPortInfo> ports_;
    SteadyClock clock_;
    int fd_ = -1;
    std::string openNode_;
    std::string openProblem_;
    std::uint32_t latencyMs_ = 0;
    std::string openNote_;
    // Line settings outlive the handle, as the converter keeps them between opens.
    std::uint32_t baud_ = 9600;
    std::uint32_t readTimeoutMs_ = 250;
    std::uint32_t writeTimeoutMs_ = 150;
};

} // namespace tx

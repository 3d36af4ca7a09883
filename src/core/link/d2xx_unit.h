#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/cable_driver.h"

namespace tx {

// The wrapper layer over the cable driver. It keeps the process-wide line state (baud rate, the
// last read/write status, the last listed description and serial number) and reports every
// failing call through the reporting hook as "<call name><status text>" while the error-report
// switch is on. The count query, the description query and the open never report; the serial
// number query reports as "GetFTDeviceSerialNo".
//
// The driver must outlive the unit. Calls come from one thread at a time.
class D2xxUnit {
public:
    using Reporter = std::function<void(const std::string& text)>;

    explicit D2xxUnit(CableDriver& driver, Reporter reporter = {});

    CableDriver& driver() { return driver_; }
    Clock& clock() { return driver_.clock(); }

    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
    bool errorReport() const { return errorReport_; }
    void setErrorReport(bool on) { errorReport_ = on; }

    FtStatus listCount(std::uint32_t& count);
    FtStatus listDescription(std::uint32_t index, std::string& description);
    FtStatus listSerial(std::uint32_t index, std::string& serial);
    FtStatus openByDescription(const std::string& description);
    FtStatus close();
    // Stores `baud` as the current rate and applies it.
    FtStatus setBaudRate(std::uint32_t baud);
    // Applies the current rate again (after a baud switch the rate is kept for the device).
    std::uint32_t baudRate() const { return baudRate_; }
    FtStatus setDataCharacteristics();
    FtStatus setFlowControl();
    FtStatus setTimeouts(std::uint32_t readMs, std::uint32_t writeMs);
    FtStatus getQueueStatus(std::uint32_t& bytesWaiting);
    FtStatus getDriverVersion(std::uint32_t& version);
    FtStatus getLibraryVersion(std::uint32_t& version);
    FtStatus purgeReceive();

    // Read and write return the number of bytes moved; the status is in lastStatus().
    std::uint32_t read(std::uint8_t* buffer, std::uint32_t wanted);
    std::uint32_t write(const std::uint8_t* data, std::uint32_t count);
    FtStatus lastStatus() const { return lastStatus_; }

    std::uint32_t readTimeoutMs() const { return readTimeoutMs_; }

    // Shows `text` through the reporting hook (the GUI's error box, the console of txctl).
    void report(const std::string& text);

    static constexpr std::uint8_t kWordLength = 8;
    static constexpr std::uint8_t kStopBits = 0; // one stop bit
    static constexpr std::uint8_t kParity = 0;   // none
    static constexpr std::uint16_t kFlowControl = 0;
    static constexpr std::uint8_t kXon = 0x11;
    static constexpr std::uint8_t kXoff = 0x13;

private:
    FtStatus check(std::string_view name, FtStatus status);

    CableDriver& driver_;
    Reporter reporter_;
    bool errorReport_ = true;
    std::uint32_t baudRate_ = 9600;
    std::uint32_t readTimeoutMs_ = 250;
    FtStatus lastStatus_ = FT_OK;
};

} // namespace tx

/*
 * Answers cable-driver calls from an in-process SimEngine. A write goes straight into the engine
 * at the current clock time. A read moves the engine's due output into the rx_ queue through
 * collect(), waiting on the Clock in steps that land exactly on the next output byte or the
 * time-out. open_ gates every call except listing and the library version. gone() reports the
 * hang-up fault once its time has passed. baud_ survives close, so the PC-side rate stays across
 * reopening.
 */
#include "sim/sim_driver.h"

#include <algorithm>
#include <cstring>

namespace tx {

SimDriver::SimDriver(Clock& clock, const SimConfig& config) : clock_(clock), engine_(config) {
    // The engine learns the default 9600 before any setBaudRate, so bytes sent straight after
    // opening are judged at that rate.
    engine_.setPcBaud(baud_);
}

bool SimDriver::gone() {
    const auto h = engine_.hangUpAtUs();
    return h && *h <= nowUs();
}

void SimDriver::collect() {
    rx_ += engine_.takeDue(nowUs());
}

// The clock counts whole milliseconds, so the byte time is rounded up: a byte due at 12 001 µs is
// waited for until 13 ms. When no byte is scheduled or the next one lands after endMs, the call
// sleeps to endMs and returns false.
bool SimDriver::waitUntilByteOr(std::uint64_t endMs) {
    const auto next = engine_.nextOutputUs();
    const std::uint64_t now = clock_.nowMs();
    if (!next || (*next + 999) / 1000 > endMs) {
        if (endMs > now) clock_.sleepMs(endMs - now);
        return false;
    }
    const std::uint64_t at = (*next + 999) / 1000;
    if (at > now) clock_.sleepMs(at - now);
    return true;
}

FtStatus SimDriver::listCount(std::uint32_t& count) {
    count = gone() ? 0 : 1;
    return FT_OK;
}

FtStatus SimDriver::listDescription(std::uint32_t index, std::string& description) {
    if (index != 0 || gone()) return FT_DEVICE_NOT_FOUND;
    description = kDescription;
    return FT_OK;
}

FtStatus SimDriver::listSerial(std::uint32_t index, std::string& serial) {
    if (index != 0 || gone()) return FT_DEVICE_NOT_FOUND;
    serial = kSerial;
    return FT_OK;
}

FtStatus SimDriver::openByDescription(const std::string& description) {
    // Only one handle exists, so a second open fails until close().
    if (open_) return FT_DEVICE_NOT_OPENED;
    if (gone() || description != kDescription) return FT_DEVICE_NOT_FOUND;
    open_ = true;
    engine_.takeDue(nowUs()); // what came while nobody listened is lost
    rx_.clear();
    return FT_OK;
}

FtStatus SimDriver::close() {
    if (!open_) return FT_INVALID_HANDLE;
    open_ = false;
    rx_.clear();
    return FT_OK;
}

FtStatus SimDriver::setBaudRate(std::uint32_t baud) {
    if (!open_) return FT_INVALID_HANDLE;
    if (gone()) return FT_IO_ERROR;
    if (baud == 0) return FT_INVALID_BAUD_RATE;
    collect(); // what arrived before the change was heard at the old rate
    baud_ = baud;
    engine_.setPcBaud(baud);
    return FT_OK;
}

FtStatus SimDriver::setDataCharacteristics(std::uint8_t, std::uint8_t, std::uint8_t) {
    if (!open_) return FT_INVALID_HANDLE;
    return gone() ? FT_IO_ERROR : FT_OK;
}

FtStatus SimDriver::setFlowControl(std::uint16_t, std::uint8_t, std::uint8_t) {
    if (!open_) return FT_INVALID_HANDLE;
    return gone() ? FT_IO_ERROR : FT_OK;
}

FtStatus SimDriver::setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
    if (!open_) return FT_INVALID_HANDLE;
    if (gone()) return FT_IO_ERROR;
    readTimeoutMs_ = readMs;
    writeTimeoutMs_ = writeMs;
    return FT_OK;
}

FtStatus SimDriver::getQueueStatus(std::uint32_t& bytesWaiting) {
    bytesWaiting = 0;
    if (!open_) return FT_INVALID_HANDLE;
    collect();
    // Bytes already queued can still be read after the hang-up. Only an empty queue reports
    // FT_IO_ERROR.
    if (rx_.empty() && gone()) return FT_IO_ERROR;
    bytesWaiting = static_cast<std::uint32_t>(rx_.size());
    return FT_OK;
}

FtStatus SimDriver::read(std::uint8_t* buffer, std::uint32_t wanted, std::uint32_t& bytesRead) {
    bytesRead = 0;
    if (!open_) return FT_INVALID_HANDLE;
    // Waits until `wanted` bytes are queued, the time-out passes, or the line is gone. A time-out
    // still returns FT_OK with whatever arrived, possibly zero bytes.
    const std::uint64_t end = clock_.nowMs() + readTimeoutMs_;
    collect();
    while (rx_.size() < wanted && !gone()) {
        if (!waitUntilByteOr(end)) break;
        collect();
    }
    collect();
    if (rx_.empty() && gone()) return FT_IO_ERROR;
    bytesRead = static_cast<std::uint32_t>(std::min<std::size_t>(wanted, rx_.size()));
    std::memcpy(buffer, rx_.data(), bytesRead);
    // Bytes beyond `wanted` stay queued for the next read.
    rx_.erase(0, bytesRead);
    return FT_OK;
}

FtStatus SimDriver::write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) {
    written = 0;
    if (!open_) return FT_INVALID_HANDLE;
    if (gone()) return FT_IO_ERROR;
    // The engine takes the whole block at once at the current time and the PC-side rate, so the
    // write always reports every byte as written.
    engine_.receive(nowUs(), std::string_view(reinterpret_cast<const char*>(data), count), baud_);
    written = count;
    return FT_OK;
}

FtStatus SimDriver::purgeReceive() {
    if (!open_) return FT_INVALID_HANDLE;
    collect();
    rx_.clear();
    return FT_OK;
}

FtStatus SimDriver::getDriverVersion(std::uint32_t& version) {
    if (!open_) return FT_INVALID_HANDLE;
    version = 0x00020C1C;
    return FT_OK;
}

FtStatus SimDriver::getLibraryVersion(std::uint32_t& version) {
    // Packs one byte per part, so version 1.2.3 gives 0x010203.
    version = (TX_VERSION_MAJOR << 16) | (TX_VERSION_MINOR << 8) | TX_VERSION_PATCH;
    return FT_OK;
}

// The same wait as read, but ending at the first queued byte. It reports only whether anything is
// waiting.
bool SimDriver::waitReadable(std::uint64_t timeoutMs) {
    if (!open_) return false;
    const std::uint64_t end = clock_.nowMs() + timeoutMs;
    collect();
    while (rx_.empty() && !gone()) {
        if (!waitUntilByteOr(end)) break;
        collect();
    }
    collect();
    return !rx_.empty();
}

} // namespace tx

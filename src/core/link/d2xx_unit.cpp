/*
 * Forwards every cable call to the driver while keeping the line state the transport reads back:
 * baud rate, read time-out and last read or write status. Failures pass through check, which
 * reports them unless reporting is switched off. Calls that fill an output parameter clear it
 * first, so a failed call leaves 0 or an empty string.
 */
#include "core/link/d2xx_unit.h"

namespace tx {

D2xxUnit::D2xxUnit(CableDriver& driver, Reporter reporter)
    : driver_(driver), reporter_(std::move(reporter)) {}

void D2xxUnit::report(const std::string& text) {
    if (reporter_) reporter_(text);
}

FtStatus D2xxUnit::check(std::string_view name, FtStatus status) {
    // Returns the status unchanged, so callers still see the failure whether or not it was
    // reported.
    if (status != FT_OK && errorReport_) report(ftErrorReport(name, status));
    return status;
}

FtStatus D2xxUnit::listCount(std::uint32_t& count) {
    count = 0;
    // Not passed through check, so a missing library at this first call raises no report.
    return driver_.listCount(count);
}

FtStatus D2xxUnit::listDescription(std::uint32_t index, std::string& description) {
    // Cleared first so a device that gives no description reads as empty; detection treats that as
    // "retry".
    description.clear();
    return driver_.listDescription(index, description);
}

FtStatus D2xxUnit::listSerial(std::uint32_t index, std::string& serial) {
    serial.clear();
    return check("GetFTDeviceSerialNo", driver_.listSerial(index, serial));
}

FtStatus D2xxUnit::openByDescription(const std::string& description) {
    // The open call takes at most 49 characters of the description.
    return driver_.openByDescription(description.substr(0, 49));
}

FtStatus D2xxUnit::close() { return check("FT_Close", driver_.close()); }

FtStatus D2xxUnit::setBaudRate(std::uint32_t baud) {
    // Stored before the driver call, so a rejected rate still becomes the rate that baudRate() and
    // the quiet-gap timing use.
    baudRate_ = baud;
    return check("FT_SetBaudRate", driver_.setBaudRate(baud));
}

FtStatus D2xxUnit::setDataCharacteristics() {
    return check("FT_SetDataCharacteristics", driver_.setDataCharacteristics(kWordLength, kStopBits, kParity));
}

FtStatus D2xxUnit::setFlowControl() {
    return check("FT_SetFlowControl", driver_.setFlowControl(kFlowControl, kXon, kXoff));
}

FtStatus D2xxUnit::setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
    FtStatus status = check("FT_SetTimeouts", driver_.setTimeouts(readMs, writeMs));
    // Only a time-out that was applied replaces the stored one, which the transport uses as its
    // read window.
    if (status == FT_OK) readTimeoutMs_ = readMs;
    return status;
}

FtStatus D2xxUnit::getQueueStatus(std::uint32_t& bytesWaiting) {
    bytesWaiting = 0;
    return check("FT_GetQueueStatus", driver_.getQueueStatus(bytesWaiting));
}

FtStatus D2xxUnit::getDriverVersion(std::uint32_t& version) {
    version = 0;
    return check("FT_GetDriverVersion", driver_.getDriverVersion(version));
}

FtStatus D2xxUnit::getLibraryVersion(std::uint32_t& version) {
    version = 0;
    return check("FT_GetLibraryVersion", driver_.getLibraryVersion(version));
}

FtStatus D2xxUnit::purgeReceive() { return check("FT_Purge", driver_.purgeReceive()); }

std::uint32_t D2xxUnit::read(std::uint8_t* buffer, std::uint32_t wanted) {
    std::uint32_t got = 0;
    // The byte count is returned even when the status fails, so callers check lastStatus() after
    // each read.
    lastStatus_ = check("FT_Read", driver_.read(buffer, wanted, got));
    return got;
}

std::uint32_t D2xxUnit::write(const std::uint8_t* data, std::uint32_t count) {
    std::uint32_t written = 0;
    lastStatus_ = check("FT_Write", driver_.write(data, count, written));
    return written;
}

} // namespace tx

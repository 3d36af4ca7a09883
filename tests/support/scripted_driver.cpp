/*
 * Implements the scripted cable driver. Bytes scheduled by arrive sit in a deque sorted by arrival
 * time. read, waiting and waitReadable see only bytes whose time is at or before the virtual
 * clock, and they advance the clock instead of sleeping. write records each call with its time and
 * baud, then runs the responder, which may schedule a reply. Listing and opening work from the
 * devices vector and openDescription, and the status override fields let a test force a failure
 * code.
 */
#include "support/scripted_driver.h"

#include <algorithm>

namespace tx::test {

void ScriptedDriver::arrive(std::uint64_t atMs, std::string_view bytes, std::uint64_t gapMs) {
    std::uint64_t t = atMs;
    for (char ch : bytes) {
        Byte b{t, static_cast<std::uint8_t>(ch)};
        // upper_bound places a new byte after any byte with the same time, so equal-time bytes
        // keep scheduling order; arrive(10, "AB", 5) puts A at 10 and B at 15.
        auto pos = std::upper_bound(pending_.begin(), pending_.end(), t,
                                    [](std::uint64_t v, const Byte& x) { return v < x.at; });
        pending_.insert(pos, b);
        t += gapMs;
    }
}

std::size_t ScriptedDriver::waiting() const {
    const std::uint64_t now = const_cast<VirtualClock&>(virtualClock).nowMs();
    // Bytes scheduled for later count as absent until the clock reaches them.
    return static_cast<std::size_t>(std::count_if(pending_.begin(), pending_.end(),
                                                  [&](const Byte& b) { return b.at <= now; }));
}

void ScriptedDriver::unplug(std::size_t index) {
    if (index >= devices.size()) return;
    // Pulling the open device also closes it, so later handle calls return FT_INVALID_HANDLE.
    if (openDescription == devices[index].description) openDescription.clear();
    devices.erase(devices.begin() + static_cast<std::ptrdiff_t>(index));
}

FtStatus ScriptedDriver::listCount(std::uint32_t& count) {
    if (countStatus != FT_OK) return countStatus;
    count = static_cast<std::uint32_t>(devices.size());
    // Each count resets the per-device query counters, so emptyDescriptions applies again on every
    // enumeration.
    descriptionQueries_.assign(devices.size(), 0);
    return FT_OK;
}

FtStatus ScriptedDriver::listDescription(std::uint32_t index, std::string& description) {
    if (index >= devices.size()) return FT_DEVICE_NOT_FOUND;
    // Keeps indexing valid when listDescription runs without a prior listCount.
    if (descriptionQueries_.size() < devices.size()) descriptionQueries_.resize(devices.size(), 0);
    const Device& d = devices[index];
    // Post-increment: with emptyDescriptions = 2, the first two queries return empty and the third
    // returns the description.
    description = descriptionQueries_[index]++ < d.emptyDescriptions ? std::string{} : d.description;
    return FT_OK;
}

FtStatus ScriptedDriver::listSerial(std::uint32_t index, std::string& serial) {
    if (index >= devices.size()) return FT_DEVICE_NOT_FOUND;
    serial = devices[index].serial;
    return FT_OK;
}

FtStatus ScriptedDriver::openByDescription(const std::string& description) {
    if (openStatus != FT_OK) return openStatus;
    // Only one device can be open at a time.
    if (!openDescription.empty()) return FT_DEVICE_NOT_OPENED;
    for (const Device& d : devices) {
        // Compares only the first 49 characters of each stored description; the first match
        // decides, and an unopenable match ends the search.
        if (d.description.substr(0, 49) != description) continue;
        if (!d.openable) return FT_DEVICE_NOT_OPENED;
        openDescription = d.description;
        ++opens;
        return FT_OK;
    }
    return FT_DEVICE_NOT_FOUND;
}

FtStatus ScriptedDriver::close() {
    if (openDescription.empty()) return FT_INVALID_HANDLE;
    openDescription.clear();
    return FT_OK;
}

FtStatus ScriptedDriver::setBaudRate(std::uint32_t b) {
    if (baudStatus != FT_OK) return baudStatus;
    if (openDescription.empty()) return FT_INVALID_HANDLE;
    baud = b;
    return FT_OK;
}

FtStatus ScriptedDriver::setDataCharacteristics(std::uint8_t, std::uint8_t, std::uint8_t) {
    if (openDescription.empty()) return FT_INVALID_HANDLE;
    return dataStatus;
}

FtStatus ScriptedDriver::setFlowControl(std::uint16_t, std::uint8_t, std::uint8_t) {
    if (openDescription.empty()) return FT_INVALID_HANDLE;
    return flowStatus;
}

FtStatus ScriptedDriver::setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
    if (timeoutStatus != FT_OK) return timeoutStatus;
    if (openDescription.empty()) return FT_INVALID_HANDLE;
    readTimeoutMs = readMs;
    writeTimeoutMs = writeMs;
    return FT_OK;
}

FtStatus ScriptedDriver::getQueueStatus(std::uint32_t& bytesWaiting) {
    if (openDescription.empty()) return FT_INVALID_HANDLE;
    if (queueStatus != FT_OK) return queueStatus;
    bytesWaiting = static_cast<std::uint32_t>(waiting());
    return FT_OK;
}

FtStatus ScriptedDriver::read(std::uint8_t* buffer, std::uint32_t wanted, std::uint32_t& bytesRead) {
    bytesRead = 0;
    if (openDescription.empty()) return FT_INVALID_HANDLE;
    if (readStatus != FT_OK) return readStatus;
    // The deadline is fixed once, from the clock at the call plus readTimeoutMs.
    const std::uint64_t end = virtualClock.nowMs() + readTimeoutMs;
    // With timeout 250, clock 0 and bytes at 10 and 400, a 2-byte read jumps to 10, takes one
    // byte, sees 400 > 250, and stops at 250 with one byte and FT_OK.
    while (bytesRead < wanted) {
        if (!pending_.empty() && pending_.front().at <= virtualClock.nowMs()) {
            buffer[bytesRead++] = pending_.front().value;
            pending_.pop_front();
            continue;
        }
        if (pending_.empty() || pending_.front().at > end) {
            virtualClock.advanceTo(end);
            break;
        }
        virtualClock.advanceTo(pending_.front().at);
    }
    return FT_OK;
}

FtStatus ScriptedDriver::write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) {
    if (openDescription.empty()) return FT_INVALID_HANDLE;
    // Only the clamped count is recorded and passed to the responder.
    written = writeLimit >= 0 ? std::min<std::uint32_t>(count, static_cast<std::uint32_t>(writeLimit)) : count;
    std::string bytes(reinterpret_cast<const char*>(data), written);
    writes.push_back({virtualClock.nowMs(), bytes, baud});
    // The responder runs after recording, and its reply times are relative to the clock at this
    // write.
    if (responder) responder(*this, bytes);
    return FT_OK;
}

FtStatus ScriptedDriver::purgeReceive() {
    if (openDescription.empty()) return FT_INVALID_HANDLE;
    const std::uint64_t now = virtualClock.nowMs();
    while (!pending_.empty() && pending_.front().at <= now) pending_.pop_front();
    return FT_OK;
}

FtStatus ScriptedDriver::getDriverVersion(std::uint32_t& version) {
    if (openDescription.empty()) return FT_INVALID_HANDLE;
    version = driverVersion;
    return FT_OK;
}

FtStatus ScriptedDriver::getLibraryVersion(std::uint32_t& version) {
    version = libraryVersion;
    return FT_OK;
}

bool ScriptedDriver::waitReadable(std::uint64_t timeoutMs) {
    const std::uint64_t end = virtualClock.nowMs() + timeoutMs;
    if (waiting() > 0) return true;
    // On success the clock stops at the byte's arrival; otherwise it runs to the full timeout.
    if (!pending_.empty() && pending_.front().at <= end) {
        virtualClock.advanceTo(pending_.front().at);
        return true;
    }
    virtualClock.advanceTo(end);
    return false;
}

} // namespace tx::test

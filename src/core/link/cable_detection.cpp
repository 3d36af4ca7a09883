/*
 * Finds the converter cable among the listed devices, opens it once to set up the line, and builds
 * the labels, messages and lock decision the pages show. DetectCable fills a CableDetection, and
 * applyDetection then copies its cable fields into the process's CableState. OpenCable and
 * CloseCable later reopen the same device by the description that was stored. Every wait runs on
 * the unit's clock, so a virtual clock makes detection instant.
 */
#include "core/link/cable_detection.h"

#include "core/link/clock.h"

namespace tx {

namespace {

void sleepOn(D2xxUnit& unit, std::uint64_t ms) {
    // Sleeping through the unit's clock lets tests on a VirtualClock skip the settling waits.
    unit.clock().sleepMs(ms);
}

void notFound(CableDetection& d) {
    // Leaves openProblem alone, so an open failure keeps its explanation after the reset.
    d.cableIndex = -1;
    d.description.clear();
    d.serial.clear();
    d.firmware.clear();
    d.labels = CableLabels{};
    d.clearModuleLabels = true;
    d.lock = LockDecision::Lock;
}

// Whether every listed device reports its description at the first query.
bool allDescriptionsAtOnce(D2xxUnit& unit, std::uint32_t count) {
    for (std::uint32_t index = 0; index < count; ++index) {
        std::string description;
        unit.listDescription(index, description);
        // Stops at the first empty description, because one late device is enough to need the
        // settling waits.
        if (description.empty()) return false;
    }
    return true;
}

} // namespace

CableDetection DetectCable(D2xxUnit& unit, bool windowVisible, ListWaits waits) {
    CableDetection d;
    std::uint32_t count = 0;
    // A missing library gives index -2. labelsChanged stays false, so applyDetection updates only
    // the index.
    if (unit.listCount(count) == FT_LIBRARY_NOT_LOADED) {
        d.cableIndex = -2;
        return d;
    }
    d.labelsChanged = true;
    d.cableIndex = -1;

    if (count > 0) {
        const bool settle = waits == ListWaits::Always || !allDescriptionsAtOnce(unit, count);
        if (settle) sleepOn(unit, 250);
        for (std::uint32_t index = 0; index < count; ++index) {
            std::string description;
            // With settling on, every query is followed by 100 ms, even one that succeeds. One
            // device that never answers costs 250 + 20 × 100 = 2250 ms.
            for (int attempt = 0; attempt < kDescriptionRetries; ++attempt) {
                unit.listDescription(index, description);
                if (settle) sleepOn(unit, 100);
                if (!description.empty()) break;
            }
            // The word may appear anywhere in the description, and the lowest matching index wins.
            if (description.find(kCableWord) == std::string::npos) continue;
            d.cableIndex = static_cast<std::int32_t>(index);
            d.description = description;
            // Characters 12 to 14 of the description. A description of 11 characters or fewer
            // gives an empty firmware string.
            d.firmware = description.size() > 11 ? description.substr(11, 3) : std::string{};
            d.labels.firmwareBold = true;
            d.labels.firmwareColor =
                (!d.firmware.empty() && d.firmware[0] == '2') ? LabelColor::Green : LabelColor::Red;
            d.labels.firmware = d.firmware;
            d.labels.type = "FT232R";
            unit.listSerial(index, d.serial);
            break;
        }
    }

    // No description contained the cable word.
    if (d.description.empty()) {
        notFound(d);
        return d;
    }
    if (unit.openByDescription(d.description) != FT_OK) {
        d.openProblem = unit.driver().lastOpenProblem();
        notFound(d);
        return d;
    }

    // The first nine characters of the description, or all of it if it is shorter.
    d.labels.name = d.description.substr(0, 9);
    d.labels.serial = d.serial;
    std::uint32_t driverVersion = 0, libraryVersion = 0;
    // A failed query leaves 0, which is shown as "0.00.00".
    unit.getDriverVersion(driverVersion);
    unit.getLibraryVersion(libraryVersion);
    d.labels.driver = formatDriverVersion(driverVersion);
    d.labels.library = formatDriverVersion(libraryVersion);

    // Labels already filled stay in the result. The device is closed, and the lock stays as it
    // was.
    auto failed = [&](const char* message) {
        d.errors.emplace_back(message);
        unit.close();
        d.lock = LockDecision::Unchanged;
        return d;
    };
    // Set-up order is rate, time-outs, 8N1 and flow control, and the first failure ends detection.
    // The unit stores 9600 even if the driver rejects it.
    if (unit.setBaudRate(9600) != FT_OK)
        return failed("Nepodařilo se nastavit komunikační rychlost na 9600Bd !!!");
    if (unit.setTimeouts(250, 150) != FT_OK)
        return failed("Nepodařilo se nastavit \"TimeOuts\" pro USB komunikaci !!!");
    if (unit.setDataCharacteristics() != FT_OK)
        return failed("Nepodařilo se nastavit \"DataCharacteristic\" pro USB komunikaci !!!");
    if (unit.setFlowControl() != FT_OK)
        return failed("Nepodařilo se nastavit \"FlowControl\" pro USB komunikaci !!!");

    if (d.labels.firmwareColor == LabelColor::Red) {
        // Unsupported firmware always locks, but the warning box is only filled when the window is
        // visible.
        if (windowVisible) d.firmwareWarning = kCableFirmwareWarning;
        d.lock = LockDecision::Lock;
    } else {
        d.lock = LockDecision::Unlock;
    }
    unit.close();
    return d;
}

void applyDetection(CableState& state, const CableDetection& detection) {
    state.CableIndex = detection.cableIndex;
    // When the library is missing, the previous description, serial number and firmware stay in
    // the state. CableOpen is never touched here.
    if (!detection.labelsChanged) return;
    state.CableDescription = detection.description;
    state.CableSerial = detection.serial;
    state.CableFirmware = detection.firmware;
}

FtStatus OpenCable(D2xxUnit& unit, const CableState& state) {
    // The unit cuts the description to 49 characters before opening.
    return unit.openByDescription(state.CableDescription);
}

FtStatus CloseCable(D2xxUnit& unit) {
    return unit.close();
}

} // namespace tx

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/link/d2xx_unit.h"

namespace tx {

class Transport;

// Colour of the cable firmware label.
enum class LabelColor { WindowText, Green, Red };

// What every module page shows in its cable group ("Komunikační rozhraní: "): the labels
// ftName, ftSN, ftDrv, ftLbr, ftFw (bold and coloured) and ftType.
struct CableLabels {
    std::string name = "---";
    std::string serial = "---";
    std::string driver = "---";
    std::string library = "---";
    std::string firmware = "---";
    std::string type = "---";
    bool firmwareBold = false;
    LabelColor firmwareColor = LabelColor::WindowText;
};

// What the pages do with their operation controls after a detection.
enum class LockDecision {
    Unchanged, // a line set-up call failed: the lock stays as it was
    Lock,      // no cable, or cable firmware not supported
    Unlock,    // supported cable: unlock, then disable the buttons that need a service read first
};

// The whole result of one cable detection, for the pages to show.
struct CableDetection {
    std::int32_t cableIndex = -1; // -2 driver library missing, -1 no cable, else the device index
    std::string description;      // CableDescription
    std::string serial;           // CableSerial
    std::string firmware;         // CableFirmware: characters 12..14 of the description
    CableLabels labels;
    bool labelsChanged = false;     // false only when the library is missing
    bool clearModuleLabels = false; // module labels back to "---", ModuleInCommMode cleared
    LockDecision lock = LockDecision::Unchanged;
    std::vector<std::string> errors; // error boxes, in order (line set-up failures)
    std::string firmwareWarning;     // warning box for unsupported cable firmware; empty if none
    std::string openProblem;         // why the open failed (permission and the fix), if known
};

// The process's knowledge of the cable, kept between detections and operations.
struct CableState {
    std::int32_t CableIndex = -1;
    std::string CableDescription;
    std::string CableSerial;
    std::string CableFirmware;
    bool CableOpen = false;
};

// Finds the maker's cable among the listed devices (the lowest index whose description contains
// "TX_BRIDGE"), opens it once to read its versions and set up the line (9600 Bd, read/write
// time-outs 250/150 ms, 8N1, no flow control), closes it and returns what the pages show.
// `windowVisible` tells whether the firmware warning may be shown. A description that stays empty
// is queried at most kDescriptionRetries times. Waits run on the unit's clock. The unit's baud
// rate is 9600 afterwards.
//
// The device list gets time to settle: 250 ms before the first description is read and 100 ms
// after every query, which a driver library that fills descriptions in late needs. With
// ListWaits::WhenNeeded those waits are made only when some description is not there at once
// (on Linux udev knows every description when the device is listed).
enum class ListWaits { Always, WhenNeeded };
CableDetection DetectCable(D2xxUnit& unit, bool windowVisible = true, ListWaits waits = ListWaits::Always);

// Stores the outcome into the process's cable state.
void applyDetection(CableState& state, const CableDetection& detection);

// Opens the cable by its description; returns the status (0 = open).
FtStatus OpenCable(D2xxUnit& unit, const CableState& state);
// Closes it.
FtStatus CloseCable(D2xxUnit& unit);

inline constexpr int kDescriptionRetries = 20;

inline constexpr const char* kCableWord = "TX_BRIDGE";
inline constexpr const char* kCableFirmwareWarning =
    "    Nepodporovaná verze firmware převodníku TX_BRIDGE !!!\r\n\r\n"
    "Prosím, nechte aktualizovat firmware převodníku na aktuální verzi.";
inline constexpr const char* kCableNotFoundWarning =
    "                Převodník TX_BRIDGE nebyl nalezen v žádném USB portu !!!\r\r"
    "Vložte, prosím, převodník do USB. Aplikace bude převodník automaticky detekovat.\r\r"
    "Pokud chcete konfigurovat zvukový modul pomocí SD karty, tak stiskněte tlačítko \"OK\"";
inline constexpr const char* kCableNotFoundTitle = "Varování";

} // namespace tx

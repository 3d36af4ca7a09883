#pragma once

#include <filesystem>

#include "core/modules/switch_common/switch_operations.h"

namespace tx {

class BlockValues;
class OperationHost;
class Session;

// The sound page's settings file: the configuration keys in section "Configuration" (the loop
// toggles as the texts StillAroundHigh and StillAroundLow). Loading never fails (missing file,
// key or bad value: the defaults).
void loadSoundSettings(const std::filesystem::path& file, BlockValues& config);

// The sound configuration operations: the checks (a required combo without selection), then the
// operation frame of page 20 (hardware "2.0", "2.1", "2.2") around the exchange below. A write
// stores the keys in `settingsFile` (none when empty) after the module confirmed it; a read
// replaces `config` only on success. The result is that of the switch operations.
SwitchOperationResult writeSoundConfig(Session& session, OperationHost& host, BlockValues& config,
                                       const std::filesystem::path& settingsFile);
SwitchOperationResult readSoundConfig(Session& session, OperationHost& host, BlockValues& config);

// The exchanges alone, run after the handshake with a sound module. On hardware "2.0" the write
// lowers a threshold above 55 to 55 in `config` before sending it. The read takes the record from
// an image that holds all 41 bytes before its checksum (else 22) and shows a separator byte for
// the acceleration as "Akcelerace - normální".
std::optional<std::string> writeSoundConfigExchange(Session& session, BlockValues& config,
                                                    const std::filesystem::path& settingsFile);
void readSoundConfigExchange(Session& session, BlockValues& config);

} // namespace tx

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tx {

class BlockValues;
class OperationHost;
class Session;

// How a telemetry configuration operation ended, beyond the message the operation frame showed.
struct TelemetryOperationResult {
    // The final ResultCode: 1 or 2 on success, 20..35 on failure, 0 when a check refused the write
    // before the cable was opened or the settings file could not be written.
    std::uint8_t code = 0;
    std::optional<std::string> warning;       // the refused check's warning, nothing sent
    std::optional<std::string> settingsError; // shown in place of the success message
};

// The whole operations in the operation frame (lock, open, handshake, hardware "1.0"). A write
// first makes the checks of telemetryWriteWarning(); after "#OKWRT" it stores the record's keys in
// `settingsFile` (none when empty). A read replaces `config` only on success.
TelemetryOperationResult writeTelemetryConfig(Session& session, OperationHost& host,
                                              const BlockValues& config,
                                              const std::filesystem::path& settingsFile);
TelemetryOperationResult readTelemetryConfig(Session& session, OperationHost& host, BlockValues& config);

// The exchanges alone, after the handshake with a telemetry module; they set session.ResultCode.
// The write sends "WRITE" CR, takes whatever comes back, then the 17 raw bytes of the frame
// (type 1, address 1, length 12, the record, CRC-8, CR) and judges "#ERVER" 31, "#ERCRC" 21,
// "#OKWRT" 2, anything else 23. Returns the settings-file message of a confirmed write, if any.
// The read refuses an image whose checksum is zero (21) or that is too short for the record (22).
std::optional<std::string> writeTelemetryConfigExchange(Session& session, const BlockValues& config,
                                                        const std::filesystem::path& settingsFile);
void readTelemetryConfigExchange(Session& session, BlockValues& config);

// The page's settings file: every key from section "Configuration", its default when missing or
// not a number. Never fails.
void loadTelemetrySettings(const std::filesystem::path& file, BlockValues& config);

} // namespace tx

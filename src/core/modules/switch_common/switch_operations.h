#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

class BlockValues;
class OperationHost;
class ProgramValues;
class Session;
struct SwitchGeneration;

// How a switch operation ended, beyond the result code that the operation frame has shown.
struct SwitchOperationResult {
    // The final ResultCode: 1..4 on success, 20..35 on failure, 0 when the operation stopped
    // before talking to the module (a warning) or the settings file could not be written.
    std::uint8_t code = 0;
    // A check before the operation refused it: the warning to show ("chybí volba", empty grid).
    std::optional<std::string> warning;
    // The module took the write but the settings file could not be written: the message to show
    // in place of the success message (which the operation then does not show).
    std::optional<std::string> settingsError;
};

// Asks the user a Yes/No question; true for Yes.
using Confirm = std::function<bool(std::string_view question)>;

// Writes the configuration block of generation `g` (30, 40, 50) in the operation frame. On a
// confirmed write the block's keys are stored in `settingsFile` (none when it is empty). On
// hardware "4.0" a voltage above 55 is lowered to 55 in `config` before it is sent.
SwitchOperationResult writeSwitchConfig(Session& session, OperationHost& host, const SwitchGeneration& g,
                                        BlockValues& config, const std::filesystem::path& settingsFile);

// Writes the program block. An empty grid is refused; on generation 5 a program that switches
// the relays faster than 250 ms needs `confirm` (No ends without a message).
SwitchOperationResult writeSwitchProgram(Session& session, OperationHost& host, const SwitchGeneration& g,
                                         const ProgramValues& program,
                                         const std::filesystem::path& settingsFile, const Confirm& confirm);

// The shared read: the configuration or the program branch. On success the block's values are
// replaced; on any failure they stay as they were.
SwitchOperationResult readSwitchConfig(Session& session, OperationHost& host, const SwitchGeneration& g,
                                       BlockValues& config);
SwitchOperationResult readSwitchProgram(Session& session, OperationHost& host, const SwitchGeneration& g,
                                        ProgramValues& program);

} // namespace tx

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/protocol/write_transaction.h"

namespace tx {

class BlockValues;
class OperationHost;
class ProgramValues;
class Session;
struct SwitchGeneration;
struct WriteRequest;

// How a switch operation ended, beyond the result code that the operation frame has shown.
struct SwitchOperationResult {
    // The final ResultCode: 1..4 on success, 20..35 on failure, 0 when the operation stopped
    // before talking to the module (a warning) or the settings file could not be written.
    std::uint8_t code = 0;
    // A check before the operation refused it: the warning to show ("chybí volba", empty grid).
    std::optional<std::string> warning;
    // The user declined the relay-speed question: nothing was sent and nothing is shown.
    bool declined = false;
    // The module took the write but the settings file could not be written: the message to show
    // in place of the success message (which the operation then does not show).
    std::optional<std::string> settingsError;
};

// Asks the user a Yes/No question; true for Yes.
using Confirm = std::function<bool(std::string_view question)>;

// The checks a write makes before it opens the cable: a required combo without a selection; for a
// program also an empty grid and, on generation 5, the relay-speed question (`confirm`, may be
// empty for No). A result with a warning or `declined` means: do not write.
SwitchOperationResult checkSwitchConfigWrite(const BlockValues& config);
SwitchOperationResult checkSwitchProgramWrite(const SwitchGeneration& g, const ProgramValues& program,
                                              const Confirm& confirm);

// The whole operations: the checks, then the operation frame (lock, open, handshake, hardware of
// the page) around the exchange below. On a confirmed write the block's keys are stored in
// `settingsFile` (none when it is empty). A read replaces the block's values only on success.
SwitchOperationResult writeSwitchConfig(Session& session, OperationHost& host, const SwitchGeneration& g,
                                        BlockValues& config, const std::filesystem::path& settingsFile);
SwitchOperationResult writeSwitchProgram(Session& session, OperationHost& host, const SwitchGeneration& g,
                                         const ProgramValues& program,
                                         const std::filesystem::path& settingsFile, const Confirm& confirm);
SwitchOperationResult readSwitchConfig(Session& session, OperationHost& host, const SwitchGeneration& g,
                                       BlockValues& config);
SwitchOperationResult readSwitchProgram(Session& session, OperationHost& host, const SwitchGeneration& g,
                                        ProgramValues& program);

// The exchanges alone, for a caller that runs the operation frame itself and has made the checks.
// They run after the handshake with a module whose hardware the page serves, and set
// session.ResultCode. On hardware "4.0" the configuration write lowers a voltage above 55 to 55
// in `config` before sending it. Returns the settings-file message of a write, if any.
std::optional<std::string> writeSwitchConfigExchange(Session& session, const SwitchGeneration& g,
                                                     BlockValues& config,
                                                     const std::filesystem::path& settingsFile);
std::optional<std::string> writeSwitchProgramExchange(Session& session, const SwitchGeneration& g,
                                                      const ProgramValues& program,
                                                      const std::filesystem::path& settingsFile);
// The write transaction of `request` and, on its success code, the keys of `block` stored in
// `settingsFile` (none when empty). A settings file that cannot be written sets ResultCode to 0;
// its message is returned.
std::optional<std::string> writeBlockAndStore(Session& session, const WriteRequest& request,
                                              const BlockValues& block,
                                              const std::filesystem::path& settingsFile);
void readSwitchConfigExchange(Session& session, const SwitchGeneration& g, BlockValues& config);

// The same exchanges for any page whose configuration is one block (the sound page): the block
// written through `variant` with success code 2, its keys stored in `settingsFile` (none when
// empty) after a confirmed write; a read that replaces the block only on success (code 1) and
// takes an image too short for the block for no reply (22).
std::optional<std::string> writeConfigBlockExchange(Session& session, int page, const BlockValues& config,
                                                    WriteVariant variant,
                                                    const std::filesystem::path& settingsFile);
void readConfigBlockExchange(Session& session, int page, BlockValues& config);
void readSwitchProgramExchange(Session& session, const SwitchGeneration& g, ProgramValues& program);

} // namespace tx

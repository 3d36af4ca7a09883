#pragma once

#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_operations.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tx {

class OperationHost;
class Session;

// The three blocks of the generation-6 page.
enum class Switch6Block { Config, Basic, Expert };
const BlockTable& switch6Table(Switch6Block block);
// The block whose values `values` hold (by their table).
Switch6Block switch6BlockOf(const BlockValues& values);

// The values of the whole page as it starts, and as its settings file fills it (defaults for
// whatever the file lacks; a missing file acts as an empty one).
struct Switch6Values {
    Switch6Values();
    BlockValues config, basic, expert;
};
void loadSwitch6Settings(const std::filesystem::path& file, Switch6Values& values);

// A block write in the common frame: the hardware must be "6.0"; "WRITE" CR, then the block as one
// raw binary frame (configuration 25 bytes, BASIC 69, EXPERT 149). On "OKWRT" (result code 2) the
// block's keys are stored in `settingsFile` (none when empty), in their own section only.
// The configuration write first refuses a required combo without a selection (`warning`,
// nothing opened or sent); the input tables have no such check.
SwitchOperationResult writeSwitch6(Session& session, OperationHost& host, const BlockValues& values,
                                   const std::filesystem::path& settingsFile);
// The exchange alone, after the handshake with a "6.0" module; sets ResultCode.
std::optional<std::string> writeSwitch6Exchange(Session& session, const BlockValues& values,
                                                const std::filesystem::path& settingsFile);

// The read exchange of one block alone, after the handshake: "READ" CR, 350 ms, the image, the
// block's values replaced only on success. Sets ResultCode (1 configuration, 3 BASIC or EXPERT).
void readSwitch6Exchange(Session& session, BlockValues& values);

// The buttons that share the page's read operation, by control name.
inline constexpr std::string_view kReadConfigButton = "btnREADCFG60";
inline constexpr std::string_view kReadBasicButton = "btnREADDATA60";
inline constexpr std::string_view kReadExpertButton = "btnREADEXP_60";

// What the read operation fills; only the target of the clicked button is looked at.
struct Switch6ReadTargets {
    BlockValues* config = nullptr;
    BlockValues* basic = nullptr;
    BlockValues* expert = nullptr;
};

// The page's one block read operation, told apart by the clicked control: "READ" CR, 350 ms, the
// memory image with its additive checksum, then the branch of the button. The configuration button
// takes any hardware; BASIC and EXPERT need "6.0" (else 31). Result codes: 1 configuration, 3 BASIC
// or EXPERT; a failed read changes nothing. The "Servis" read is the service read every page shares. An unknown control name
// does nothing and returns 0.
std::uint8_t Switch6ReadOperation(Session& session, OperationHost& host, std::string_view clickedControl,
                                  const Switch6ReadTargets& targets);

} // namespace tx

#pragma once

#include "core/modules/switch_common/program_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

class BlockValues;

// The table files of the BASIC (".r6b", 136 bytes) and EXPERT (".r6e", 676 bytes) sub-pages: one
// fixed-size record of the editor's values (item indices and microseconds, not module bytes).
// Bytes 0..4 hold the version text "v6.0" with its length, 5..7 padding; then every field of the
// block's table in table order as a signed 32-bit little-endian integer, except an EXPERT row's
// enable box, which takes one byte and three bytes of padding.
struct Switch6FileFormat {
    std::string_view extension; // ".r6b"
    std::size_t recordSize;     // 136
    std::string_view emptyText; // the tail of the message for a file without a whole record
};
inline constexpr Switch6FileFormat kSwitch6BasicFile{".r6b", 136, " neobsahuje žádná data !!!"};
inline constexpr Switch6FileFormat kSwitch6ExpertFile{".r6e", 676, " neobsahuje platná data !!!"};
inline constexpr std::string_view kSwitch6FileVersion = "v6.0";

// The format of a table (the BASIC or the EXPERT table).
const Switch6FileFormat& switch6FileFormat(const BlockValues& table);

std::string encodeSwitch6File(const BlockValues& table);

struct Switch6FileOpen {
    bool ok = false;
    MessageKind kind = MessageKind::Error; // of `message` when not ok
    std::string message;
};
// Decodes the first record of `bytes` into `table` (unchanged unless ok). Stored indices outside a
// list leave the combo without a selection; limits take their low 16 bits, held in their range.
// The PWM / state index of an EXPERT row is applied after its output, in that output's list.
// `name` is the file name used in the messages.
Switch6FileOpen decodeSwitch6File(std::string_view bytes, const std::string& name, BlockValues& table);
// Reads and decodes `path`; a missing file gives its own message naming the full path.
Switch6FileOpen openSwitch6File(const std::filesystem::path& path, BlockValues& table);
// Writes the file atomically at `path` (see withProgramExtension). Returns the message to show on
// failure, nothing on success.
std::optional<std::string> saveSwitch6File(const std::filesystem::path& path, const BlockValues& table);

} // namespace tx

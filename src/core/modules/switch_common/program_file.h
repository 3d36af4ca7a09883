#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

// One program file type: a sequence of 11-byte records, record 0 the header and record i the
// state of grid cell i. Bytes: 0..4 the tag as a length-prefixed string, 5 the cell state, 6 the
// step duration's low eight bits, 7 the start/stop mode, 8 the brightness mode (generation 4),
// 9..10 reserved.
struct ProgramFileFormat {
    std::string_view tag;       // "v4.0"
    std::string_view extension; // ".r40"
    int cells;                  // 160, 80 or 40
    bool brightness;            // byte 8 carries the brightness mode
};
inline constexpr int kProgramRecordSize = 11;

// Step durations above 255 ms do not fit byte 6. Such a file keeps the low eight bits there, as
// always, and the high bits in reserved byte 9, marked by kWideDurationMark in byte 10; files with
// shorter durations keep both reserved bytes 0 and are byte for byte the classic format.
inline constexpr unsigned char kWideDurationMark = 0x57;

struct ProgramFile {
    std::vector<bool> cells;
    int stepMs = 100;
    int startStopMode = 0;
    int brightnessMode = 0;
};

std::string encodeProgramFile(const ProgramFileFormat& format, const ProgramFile& program);

enum class MessageKind { Information, Warning, Error };

struct ProgramFileOpen {
    bool ok = false;
    MessageKind kind = MessageKind::Error; // of `message` when not ok
    std::string message;
    ProgramFile program; // when ok: `current` with what the file holds
};

// Decodes file bytes over the program `current`: cells the file does not reach (it ends early)
// keep their state, without a message. `name` is the file name used in the messages.
ProgramFileOpen decodeProgramFile(const ProgramFileFormat& format, std::string_view bytes,
                                  const std::string& name, ProgramFile current);
// Reads and decodes `path`; a missing file gives its own message.
ProgramFileOpen openProgramFile(const ProgramFileFormat& format, const std::filesystem::path& path,
                                ProgramFile current);

// The bytes of a file the user chose to open, or the message when it does not exist. An unreadable
// file gives no bytes (it holds no record, which the caller reports).
struct FileToOpen {
    bool found = false;
    std::string bytes;
    std::string notFoundMessage; // "Otevíraný soubor "<full path>" nebyl nenalezen !!!"
};
FileToOpen readFileToOpen(const std::filesystem::path& path);
// "Neplatná verze souboru "<name>" !!!", two CR, "Soubor se nepodařilo otevřít !".
std::string invalidFileVersionMessage(const std::string& name);

// The name a save uses: `name` itself when it contains the extension anywhere, else name + it.
std::filesystem::path withProgramExtension(const std::filesystem::path& name, std::string_view extension);

inline constexpr std::string_view kProgramSaveFailed = "Soubor se nepodařilo uložit !!!";
// Writes the file atomically at `path` (taken as given; see withProgramExtension). Returns the
// message to show on failure, nothing on success.
std::optional<std::string> saveProgramFile(const ProgramFileFormat& format, const std::filesystem::path& path,
                                           const ProgramFile& program);

} // namespace tx

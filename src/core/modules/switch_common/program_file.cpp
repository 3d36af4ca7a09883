/*
 * Encodes, decodes, reads and saves program files made of 11-byte records. encodeProgramFile
 * writes a header record and then one copy of it per grid cell, with byte 5 holding the cell.
 * decodeProgramFile checks the tag in record 0 and lays the cell records over a given program. It
 * takes the duration and modes from the last record it read. openProgramFile chains readFileToOpen
 * and decodeProgramFile, and saveProgramFile hands the encoded bytes to writeFileAtomically.
 */
#include "core/modules/switch_common/program_file.h"

#include "core/settings/atomic_file.h"

#include <fstream>
#include <sstream>

namespace tx {

std::string encodeProgramFile(const ProgramFileFormat& format, const ProgramFile& program) {
    std::string record(kProgramRecordSize, '\0');
    // The tag's length goes in byte 0 and its characters from byte 1 on, so a four-character tag
    // fills bytes 1..4.
    record[0] = static_cast<char>(format.tag.size());
    record.replace(1, format.tag.size(), format.tag);
    // Example: 300 ms (0x12C) puts 0x2C in byte 6, 0x01 in byte 9 and the mark in byte 10, while
    // 200 ms fits byte 6 and leaves bytes 9 and 10 zero.
    record[6] = static_cast<char>(program.stepMs & 0xFF);
    record[7] = static_cast<char>(program.startStopMode);
    record[8] = static_cast<char>(format.brightness ? program.brightnessMode : 0);
    if (program.stepMs > 0xFF) {
        record[9] = static_cast<char>((program.stepMs >> 8) & 0xFF);
        record[10] = static_cast<char>(kWideDurationMark);
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(kProgramRecordSize * (format.cells + 1)));
    out += record;
    // Every cell record repeats the header's bytes 6..10, and the header's byte 5 stays 0; the
    // output is 11 × (cells + 1) bytes, e.g. 1771 for 160 cells.
    for (int c = 0; c < format.cells; ++c) {
        // Cells beyond the end of program.cells are written as off.
        bool on = c < static_cast<int>(program.cells.size()) && program.cells[static_cast<std::size_t>(c)];
        record[5] = on ? 1 : 0;
        out += record;
    }
    return out;
}

ProgramFileOpen decodeProgramFile(const ProgramFileFormat& format, std::string_view bytes,
                                  const std::string& name, ProgramFile current) {
    ProgramFileOpen r;
    // Integer division drops a trailing partial record.
    const std::size_t records = bytes.size() / kProgramRecordSize;
    if (records == 0) {
        r.message = "Otevíraný soubor \"" + name + "\" neobsahuje žádná data !!!";
        return r;
    }
    auto record = [&](std::size_t i) { return bytes.substr(i * kProgramRecordSize, kProgramRecordSize); };
    std::string_view head = record(0);
    // The header must carry the tag's exact length in byte 0 and its four characters in bytes
    // 1..4; otherwise the file is reported as a wrong version and nothing changes.
    if (static_cast<unsigned char>(head[0]) != format.tag.size() || head.substr(1, 4) != format.tag) {
        r.kind = MessageKind::Warning;
        r.message = invalidFileVersionMessage(name);
        return r;
    }
    // Resizing pads a shorter program with off cells and keeps the cells it already has, so any
    // cell the file does not reach keeps its current state.
    current.cells.resize(static_cast<std::size_t>(format.cells), false);
    std::string_view last = head;
    // The loop stops at the last whole record or at format.cells, whichever comes first; e.g. 41
    // records for a 160-cell format set cells 1..40 and leave 41..160 as they were.
    for (std::size_t c = 1; c <= static_cast<std::size_t>(format.cells) && c < records; ++c) {
        last = record(c);
        current.cells[c - 1] = last[5] != 0;
    }
    // The fields come from `last`, which is the header when the file has no cell record and
    // otherwise the last cell record read.
    auto byte = [&](int i) { return static_cast<unsigned char>(last[static_cast<std::size_t>(i)]); };
    current.stepMs = byte(6);
    // The high bits are added only under the mark, e.g. 0x2C + (0x01 << 8) = 300.
    if (byte(10) == kWideDurationMark) current.stepMs += byte(9) << 8;
    current.startStopMode = byte(7);
    // Without a brightness byte, the brightness mode of `current` is kept.
    if (format.brightness) current.brightnessMode = byte(8);
    r.ok = true;
    r.program = std::move(current);
    return r;
}

FileToOpen readFileToOpen(const std::filesystem::path& path) {
    FileToOpen f;
    std::error_code ec;
    // With the error_code overload, a failed existence check is reported as a missing file and
    // does not throw.
    if (!std::filesystem::exists(path, ec)) {
        f.notFoundMessage = "Otevíraný soubor \"" + path.string() + "\" nebyl nenalezen !!!";
        return f;
    }
    f.found = true;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    // A file that exists but cannot be opened leaves the buffer empty, so decoding reports it as
    // holding no data.
    if (in) buffer << in.rdbuf();
    f.bytes = buffer.str();
    return f;
}

std::string invalidFileVersionMessage(const std::string& name) {
    return "Neplatná verze souboru \"" + name + "\" !!!\r\rSoubor se nepodařilo otevřít !";
}

ProgramFileOpen openProgramFile(const ProgramFileFormat& format, const std::filesystem::path& path,
                                ProgramFile current) {
    FileToOpen file = readFileToOpen(path);
    if (!file.found) {
        ProgramFileOpen r;
        r.message = file.notFoundMessage;
        return r;
    }
    return decodeProgramFile(format, file.bytes, path.string(), std::move(current));
}

std::filesystem::path withProgramExtension(const std::filesystem::path& name, std::string_view extension) {
    std::string s = name.string();
    // The test looks for the extension anywhere in the name: "a.r40.bak" is kept as it is, while
    // "prog" becomes "prog.r40".
    if (s.find(extension) != std::string::npos) return name;
    return s + std::string(extension);
}

std::optional<std::string> saveProgramFile(const ProgramFileFormat& format, const std::filesystem::path& path,
                                           const ProgramFile& program) {
    if (!writeFileAtomically(path, encodeProgramFile(format, program)))
        return std::string(kProgramSaveFailed);
    return std::nullopt;
}

} // namespace tx

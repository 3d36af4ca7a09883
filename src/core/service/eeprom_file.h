#pragma once

#include <filesystem>
#include <string>

#include "core/service/memory_image.h"
#include "core/service/service_page.h"

namespace tx {

// EEPROM image files (".e10" ... ".e60"): 256 records of 3 bytes, one per cell in address order;
// a record is the count of characters used (0..2) and two character bytes, zero beyond the count.
// Files of every page share the format.
class EepromFile {
public:
    static constexpr std::size_t kRecordSize = 3;
    static constexpr std::size_t kFileSize = MemoryImage::kCells * kRecordSize;

    // The chosen name with the page's extension appended unless the name already contains it
    // anywhere ("dump" → "dump.e40", "dump.e40.bak" unchanged).
    static std::filesystem::path withExtension(const std::filesystem::path& chosen, const ServicePage& page);

    // The 768 bytes of the image.
    static std::string encode(const MemoryImage& image);

    // Writes the image to `path`, replacing the file whole (a temporary file beside it, then a
    // rename), so a failure never leaves half a file. Returns "" or the failure text
    // "Soubor se nepodařilo uložit !!!".
    static std::string save(const MemoryImage& image, const std::filesystem::path& path);

    // Reads the records the file holds into the image in address order and enables it; cells past
    // the last whole record keep their text. A record's characters up to its count (at most 2)
    // become the cell's text. Returns "" or the text to show: a file without a whole record leaves
    // the image unchanged and names the file; a missing or unreadable file says so.
    static std::string load(const std::filesystem::path& path, MemoryImage& image);

    static std::string emptyFileText(const std::filesystem::path& path);
    static constexpr std::string_view kSaveFailedText = "Soubor se nepodařilo uložit !!!";
};

} // namespace tx

/*
 * Converts a MemoryImage to and from its EEPROM file form of 3-byte records. encode lays each
 * cell's text out as a length byte followed by its characters. save writes those bytes through a
 * temporary file and a rename, and load reads up to 256 records back into the cells and enables
 * the image. Failures come back as the text to show, with an empty string meaning success.
 */
#include "core/service/eeprom_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tx {

namespace fs = std::filesystem;

fs::path EepromFile::withExtension(const fs::path& chosen, const ServicePage& page) {
    std::string name = chosen.string();
    // The search runs over the whole path string, directories included, so a folder named like
    // "x.e40" also leaves the name without an added extension.
    if (name.find(page.eepromExtension) == std::string::npos) name += page.eepromExtension;
    return fs::path(name);
}

std::string EepromFile::encode(const MemoryImage& image) {
    // The buffer starts zeroed, so bytes beyond a cell's character count stay 0. Cell texts never
    // exceed two characters (setText keeps two, keyPress restarts a full cell), so each copy stays
    // inside its 3-byte record.
    std::string out(kFileSize, '\0');
    for (int a = 0; a < MemoryImage::kCells; ++a) {
        const std::string& t = image.text(a);
        char* record = &out[a * kRecordSize];
        record[0] = static_cast<char>(t.size());
        std::copy(t.begin(), t.end(), record + 1);
    }
    return out;
}

std::string EepromFile::save(const MemoryImage& image, const fs::path& path) {
    const std::string bytes = encode(image);
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // close() flushes, so checking the stream after it also catches a failed flush; the
        // temporary file is removed so nothing is left beside the target.
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            return std::string(kSaveFailedText);
        }
    }
    std::error_code ec;
    // The old file at `path` stays as it was until this rename replaces it.
    fs::rename(temp, path, ec);
    if (ec) {
        // The error of this removal is not looked at; the save is reported failed either way.
        fs::remove(temp, ec);
        return std::string(kSaveFailedText);
    }
    return {};
}

std::string EepromFile::emptyFileText(const fs::path& path) {
    return "Otevíraný soubor \"" + path.filename().string() + "\" neobsahuje žádná data !!!";
}

std::string EepromFile::load(const fs::path& path, MemoryImage& image) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "Soubor \"" + path.filename().string() + "\" se nepodařilo otevřít !!!";
    // Never more than the 256 records are looked at, whatever the file's size.
    std::string bytes(kFileSize, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A trailing partial record is dropped: a 7-byte file gives 2 records, and a 2-byte file gives
    // 0 and the empty-file text.
    const std::size_t records = static_cast<std::size_t>(in.gcount()) / kRecordSize;
    if (records == 0) return emptyFileText(path);
    for (std::size_t i = 0; i < records; ++i) {
        const char* record = &bytes[i * kRecordSize];
        // Clamping the length byte keeps a bad count such as 0xFF inside the record's two
        // character bytes.
        const std::size_t count = std::min<std::size_t>(static_cast<unsigned char>(record[0]), 2);
        image.setText(static_cast<int>(i), std::string_view(record + 1, count));
    }
    // The image is enabled even when the file held fewer than 256 records.
    image.setEnabled(true);
    return {};
}

} // namespace tx

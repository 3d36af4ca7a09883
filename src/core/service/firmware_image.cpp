/*
 * Holds one page's firmware bytes and the version text found after the page's signature, and hands
 * the bytes out as 128-byte blocks padded with 0x1A. assign refuses oversized images and those
 * without the signature; load reads a file and passes it to assign. loaded() depends on version_,
 * which only a successful assign sets.
 */
#include "core/service/firmware_image.h"

#include <fstream>

namespace tx {

std::string FirmwareImage::tooLargeText(std::size_t size) {
    return "Soubor s firmware je příliš velký (" + sizeText(size) + ", nejvýše " + sizeText(kMaxSize) +
           ") !!!";
}

void FirmwareImage::clear() {
    bytes_.clear();
    version_.clear();
}

std::string FirmwareImage::assign(const ServicePage& page, std::string_view bytes) {
    // Cleared first so every refusal leaves the image empty and not loaded.
    clear();
    if (bytes.size() > kMaxSize) return tooLargeText(bytes.size());
    const std::string signature = std::string("HW") + page.signatureDigit + ".0FW";
    // A page without firmware finds no signature and always gets its invalid-firmware text.
    const std::size_t at = page.hasFirmware ? bytes.find(signature) : std::string_view::npos;
    if (at == std::string_view::npos) return std::string(page.invalidFirmwareText);
    // The version is read as the padded buffer would hold it, so a signature at the very end of
    // the file still gives three characters.
    std::string version(bytes.substr(at + signature.size(), 3));
    version.resize(3, static_cast<char>(kPad));
    bytes_ = std::string(bytes);
    version_ = version;
    return {};
}

std::string FirmwareImage::load(const ServicePage& page, const std::filesystem::path& path) {
    clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return "Soubor \"" + path.filename().string() + "\" se nepodařilo otevřít !!!";
    // Reading one byte past kMaxSize tells an oversized file from one exactly at the limit without
    // reading the whole file.
    std::string bytes(kMaxSize + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxSize) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        // When the file size cannot be read, the size reported is the kMaxSize + 1 bytes that were
        // read.
        return tooLargeText(ec ? bytes.size() : static_cast<std::size_t>(size));
    }
    return assign(page, bytes);
}

std::string FirmwareImage::block(std::size_t index) const {
    std::string out(kBlockSize, static_cast<char>(kPad));
    const std::size_t start = index * kBlockSize;
    // copy takes at most the bytes left, so the rest keeps the padding: a 200-byte image gives
    // block 1 as bytes 128..199 followed by 56 pad bytes. An index past the end gives a block of
    // padding only.
    if (start < bytes_.size()) bytes_.copy(out.data(), kBlockSize, start);
    return out;
}

} // namespace tx

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/service/service_page.h"

namespace tx {

// A firmware image loaded for one page. The upload sends it in 128-byte blocks, the last one
// padded with 0x1A. Each page keeps its own image, so a file loaded on one page can never be
// uploaded from another.
class FirmwareImage {
public:
    static constexpr std::size_t kMaxSize = 1048577; // 1 MiB + 1, the largest image taken
    static constexpr std::size_t kBlockSize = 128;
    static constexpr std::uint8_t kPad = 0x1A;

    // Takes the image from bytes in memory. Returns "" or the text to show: the page's "invalid
    // firmware" text when the bytes hold no "HW<d>.0FW" signature of the page, or the too-large
    // text. A refused image leaves this one empty.
    std::string assign(const ServicePage& page, std::string_view bytes);
    // Reads the file whole (never more than kMaxSize + 1 bytes) and assigns it.
    std::string load(const ServicePage& page, const std::filesystem::path& path);
    void clear();

    bool loaded() const { return !version_.empty(); }
    std::size_t size() const { return bytes_.size(); }
    // The three characters after the signature.
    const std::string& version() const { return version_; }
    // "123 b", as the page shows sizes and bytes sent.
    static std::string sizeText(std::size_t bytes) { return std::to_string(bytes) + " b"; }

    std::size_t blockCount() const { return (bytes_.size() + kBlockSize - 1) / kBlockSize; }
    // The 128 image bytes of block `index` (0-based), padded with 0x1A past the end.
    std::string block(std::size_t index) const;

    static std::string tooLargeText(std::size_t size);

private:
    std::string bytes_;
    std::string version_;
};

} // namespace tx

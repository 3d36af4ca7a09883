// Firmware image files, taken for each service page.

#include "fuzz/fuzz_target.h"

#include <vector>

#include "core/service/firmware_image.h"

namespace {

TX_FUZZ_TARGET(firmwareImage) {
    tx::fuzz::Input in{data};
    std::vector<const tx::ServicePage*> pages; // the pages that take firmware
    for (const tx::ServicePage& p : tx::servicePages())
        if (p.hasFirmware) pages.push_back(&p);
    // The first input byte picks a firmware page modulo their count; the remaining bytes are the
    // file.
    const tx::ServicePage& page = *pages[in.byte() % pages.size()];
    const std::string_view bytes = in.data;

    tx::FirmwareImage image;
    const std::string message = image.load(page, tx::fuzz::scratchFile("firmware.bin", bytes));
    tx::FirmwareImage fromMemory;
    // Loading from memory must give the same verdict as loading from disk.
    TX_FUZZ_CHECK(fromMemory.assign(page, bytes) == message);
    if (!message.empty()) {
        // A refused file leaves the image empty.
        TX_FUZZ_CHECK(!image.loaded() && image.size() == 0 && image.blockCount() == 0);
        return;
    }
    // Success needs the signature "HW", the page's digit and ".0FW" somewhere in the file.
    const std::string signature = std::string("HW") + page.signatureDigit + ".0FW";
    TX_FUZZ_CHECK(page.hasFirmware && bytes.find(signature) != std::string_view::npos);
    TX_FUZZ_CHECK(image.loaded() && image.version().size() == 3 && image.size() == bytes.size());
    TX_FUZZ_CHECK(image.size() <= tx::FirmwareImage::kMaxSize);
    // The blocks carry the file byte for byte, then padding to the block size.
    std::string sent;
    // The blocks joined together are the bytes that would be sent.
    for (std::size_t i = 0; i < image.blockCount(); ++i) sent += image.block(i);
    TX_FUZZ_CHECK(sent.size() % tx::FirmwareImage::kBlockSize == 0);
    // Padding stays under one block: with a block size of 256, a 1000-byte file gives 1024 bytes
    // sent, 24 of them padding.
    TX_FUZZ_CHECK(sent.size() - bytes.size() < tx::FirmwareImage::kBlockSize);
    TX_FUZZ_CHECK(sent.compare(0, bytes.size(), bytes) == 0);
    // Every byte after the file is the pad byte.
    TX_FUZZ_CHECK(sent.find_first_not_of(static_cast<char>(tx::FirmwareImage::kPad), bytes.size()) ==
                  std::string::npos);
}

} // namespace

// EEPROM image files of the service pages.

#include "fuzz/fuzz_target.h"

#include "core/service/eeprom_file.h"

namespace {

TX_FUZZ_TARGET(eepromFile) {
    const std::filesystem::path path = tx::fuzz::scratchFile("image.e40", data);
    tx::MemoryImage image;
    // Marks every cell so that cells the file does not reach can be told apart afterwards.
    for (int a = 0; a < tx::MemoryImage::kCells; ++a) image.setText(a, "Z");
    const tx::MemoryImage before = image;

    const std::string message = tx::EepromFile::load(path, image);
    // Record a begins at byte a*3 as a length byte followed by text, clipped to 2 characters:
    // "\x05AB" gives "AB", "\x01AB" gives "A".
    const std::size_t records =
        std::min(data.size(), tx::EepromFile::kFileSize) / tx::EepromFile::kRecordSize;
    // Input shorter than one record must be refused with a message and leave the image as it was.
    if (records == 0) {
        TX_FUZZ_CHECK(!message.empty() && image == before);
        return;
    }
    TX_FUZZ_CHECK(message.empty() && image.enabled());
    for (int a = 0; a < tx::MemoryImage::kCells; ++a) {
        const std::string& text = image.text(a);
        TX_FUZZ_CHECK(text.size() <= 2);
        // Cells past the last record keep their "Z".
        if (static_cast<std::size_t>(a) >= records)
            TX_FUZZ_CHECK(text == "Z");
        else
            TX_FUZZ_CHECK(text == data.substr(a * 3 + 1, std::min<std::size_t>(
                                                             static_cast<unsigned char>(data[a * 3]), 2)));
    }
    // Saved and loaded again, the image comes back cell for cell.
    const std::string saved = tx::EepromFile::encode(image);
    // Encoding always gives a full-size file, however many records were loaded.
    TX_FUZZ_CHECK(saved.size() == tx::EepromFile::kFileSize);
    tx::MemoryImage again;
    TX_FUZZ_CHECK(tx::EepromFile::load(tx::fuzz::scratchFile("again.e40", saved), again).empty());
    TX_FUZZ_CHECK(again == image);
}

} // namespace

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tx {

// Where the sound module's SD card is: the mounted volume whose label holds "HALVO_SD".
struct CardLocation {
    std::filesystem::path mountPoint; // the card drive: where the volume is mounted
    std::filesystem::path root;       // the card root: every card file is root / name
    std::string label;                // the volume label in upper case
};

inline constexpr std::string_view kCardLabelMark = "HALVO_SD";

// Finds the card anew on every call (the user may change cards between operations).
class CardLocator {
public:
    virtual ~CardLocator() = default;
    // The card, or nullopt when no mounted volume's label contains "HALVO_SD".
    virtual std::optional<CardLocation> find() const = 0;
};

// One mounted volume with a label, as the system lists it.
struct LabelledVolume {
    std::string label;
    std::filesystem::path mountPoint;
};

// The card among `volumes`: the first, in mount-point order, whose label in upper case contains
// "HALVO_SD" (so "MY_HALVO_SD" is taken too).
std::optional<CardLocation> pickCard(std::vector<LabelledVolume> volumes);

// The labelled volumes of a Linux system: the links of `byLabelDir` (/dev/disk/by-label, names
// with udev's \xNN escapes) resolved to devices, matched with the mounts listed in `mountsText`
// (the text of /proc/self/mounts, with its octal escapes).
std::vector<LabelledVolume> labelledVolumes(const std::filesystem::path& byLabelDir,
                                            std::string_view mountsText);

// The system's locator: /dev/disk/by-label and /proc/self/mounts.
class MountedCardLocator : public CardLocator {
public:
    std::optional<CardLocation> find() const override;
};

// A fixed folder that stands for a mounted card (tests, or a card image unpacked on disk).
class FolderCardLocator : public CardLocator {
public:
    FolderCardLocator(std::filesystem::path folder, std::string label)
        : folder_(std::move(folder)), label_(std::move(label)) {}
    std::optional<CardLocation> find() const override;

private:
    std::filesystem::path folder_;
    std::string label_;
};

} // namespace tx

/*
 * Finds the sound module's card among the mounted volumes. MountedCardLocator reads
 * /proc/self/mounts; labelledVolumes resolves each /dev/disk/by-label link to its device and pairs
 * it with every mount line whose device resolves to the same path; pickCard then takes the first
 * marked label by mount point. FolderCardLocator skips the system lookup and hands one fixed
 * folder with its label to pickCard, so the same label rule decides.
 */
#include "core/sdcard/card_locator.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tx {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Gives -1 for a non-hex character, which makes unescapeUdev copy the text unchanged.
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// udev writes unusual label bytes as \xNN.
std::string unescapeUdev(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The whole escape must fit in the string: "MY\x20CARD" becomes "MY CARD", while a
        // backslash without "x" and two hex digits after it is copied as is.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && hexValue(s[i + 2]) >= 0 &&
            hexValue(s[i + 3]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 2]) * 16 + hexValue(s[i + 3]));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// /proc/self/mounts writes space, tab, newline and backslash as \NNN in octal.
std::string unescapeMounts(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto octal = [&](std::size_t k) { return s[k] >= '0' && s[k] <= '7'; };
        if (s[i] == '\\' && i + 3 < s.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            // Three octal digits give one byte: "\040" is 0*64 + 4*8 + 0 = 32, a space, so
            // "/media/my\040card" becomes "/media/my card".
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

std::optional<CardLocation> pickCard(std::vector<LabelledVolume> volumes) {
    // Sorting makes the choice independent of listing order when several volumes carry the mark;
    // the vector is taken by value, so the caller's list keeps its order.
    std::sort(volumes.begin(), volumes.end(),
              [](const LabelledVolume& a, const LabelledVolume& b) { return a.mountPoint < b.mountPoint; });
    for (const LabelledVolume& v : volumes) {
        const std::string label = upper(v.label);
        if (label.find(kCardLabelMark) != std::string::npos)
            return CardLocation{v.mountPoint, v.mountPoint, label};
    }
    return std::nullopt;
}

std::vector<LabelledVolume> labelledVolumes(const std::filesystem::path& byLabelDir,
                                            std::string_view mountsText) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, fs::path>> labels; // label, device
    std::error_code ec;
    // An error while reading the directory ends the scan with the labels found so far; a missing
    // directory gives no labels and so no volumes.
    for (fs::directory_iterator it(byLabelDir, ec), end; !ec && it != end; it.increment(ec)) {
        // A link that cannot be resolved is skipped; a resolved one gives the device path that
        // mount lines are compared with.
        const fs::path device = fs::weakly_canonical(it->path(), ec);
        if (!ec) labels.emplace_back(unescapeUdev(it->path().filename().string()), device);
    }
    std::vector<LabelledVolume> volumes;
    std::istringstream lines{std::string(mountsText)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        // Only the first two whitespace-separated fields are used, and lines with fewer are
        // skipped; escapes are undone after splitting, since an escaped space does not split a
        // field.
        if (!(fields >> device >> mountPoint)) continue;
        const fs::path dev = fs::weakly_canonical(unescapeMounts(device), ec);
        if (ec) continue;
        // A device mounted at several points gives one volume per mount point.
        for (const auto& [label, labelDevice] : labels)
            if (labelDevice == dev) volumes.push_back({label, unescapeMounts(mountPoint)});
    }
    return volumes;
}

std::optional<CardLocation> MountedCardLocator::find() const {
    // A mounts file that cannot be opened gives empty text and so no card.
    std::ifstream in("/proc/self/mounts");
    std::stringstream text;
    text << in.rdbuf();
    return pickCard(labelledVolumes("/dev/disk/by-label", text.str()));
}

std::optional<CardLocation> FolderCardLocator::find() const {
    std::error_code ec;
    // A missing folder means no card; an existing one is still found only when its label holds the
    // mark.
    if (!std::filesystem::is_directory(folder_, ec)) return std::nullopt;
    return pickCard({{label_, folder_}});
}

} // namespace tx

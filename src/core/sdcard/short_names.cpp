/*
 * Gives the FAT 8.3 short name of an entry in a folder. shortName first asks the VFAT driver,
 * reading the folder's entries with both their names through an ioctl; when that finds nothing, it
 * lists the folder, sorts the names and lets aliasFor replay the alias rule over them in that
 * order. aliasFor builds each name's upper-case base and extension with basis and aliasChars, adds
 * a "~N" tail where one is needed, and tracks the aliases already handed out so later names take
 * the next free number.
 */
#include "core/sdcard/short_names.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tx {

namespace {

bool fatAllowed(unsigned char c) {
    // Control characters and every byte from 0x80 up are refused, so each byte of a non-ASCII
    // letter becomes "_".
    if (c < 0x20 || c >= 0x80) return false;
    return std::string_view("\"*+,/:;<=>?[\\]|").find(static_cast<char>(c)) == std::string_view::npos;
}

// The upper-case alias characters of `part`; `lossy` is set when a character had to change or go.
std::string aliasChars(std::string_view part, bool& lossy) {
    std::string out;
    for (char ch : part) {
        const auto c = static_cast<unsigned char>(ch);
        // Spaces and dots are dropped rather than replaced: "my song" gives "MYSONG" and marks the
        // name lossy.
        if (c == ' ' || c == '.') {
            lossy = true;
            continue;
        }
        if (!fatAllowed(c)) {
            lossy = true;
            out += '_';
            continue;
        }
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

// The alias without its numeric tail, and whether the name needs one.
std::pair<std::string, std::string> basis(std::string_view name, bool& needsTail) {
    const std::size_t dot = name.find_last_of('.');
    // A leading dot starts no extension: ".hidden" is all base, its dot is dropped as lossy, and
    // the name gets a tail. With several dots only the last one splits: "a.b.c" gives base "AB",
    // extension "C", and a tail.
    const bool hasExt = dot != std::string_view::npos && dot > 0;
    bool lossy = false;
    std::string base = aliasChars(hasExt ? name.substr(0, dot) : name, lossy);
    std::string ext = hasExt ? aliasChars(name.substr(dot + 1), lossy) : std::string();
    // The base is not cut here but in tailed, which a base over eight always reaches: "Mercedes
    // Actros.wav" gives base "MERCEDESACTROS", extension "WAV", and later "MERCED~1.WAV".
    needsTail = lossy || base.size() > 8 || ext.size() > 3 || base.empty();
    if (ext.size() > 3) ext.resize(3);
    return {base, ext};
}

std::string join(const std::string& base, const std::string& ext) {
    return ext.empty() ? base : base + "." + ext;
}

std::string tailed(std::string base, const std::string& ext, int n) {
    const std::string tail = "~" + std::to_string(n);
    // The tail takes its room from the base: "~1" leaves six characters, "~10" leaves five.
    if (base.size() + tail.size() > 8) base.resize(8 - tail.size());
    return join(base + tail, ext);
}

// The short name the VFAT driver keeps for `name`, if `folder` is on a VFAT mount.
std::string vfatShortName(const std::filesystem::path& folder, const std::string& name) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened gives an empty name, which makes shortName compute the alias.
    if (fd < 0) return {};
    std::string found;
    __fat_dirent entries[2];
    // Each call returns the next entry: [0] its short name, [1] its long name (empty if none).
    while (::ioctl(fd, VFAT_IOCTL_READDIR_BOTH, entries) > 0 && entries[0].d_reclen > 0) {
        // The last byte of each name is cleared so the string copies below stop inside the buffer.
        entries[0].d_name[255] = entries[1].d_name[255] = '\0';
        // An entry without a long name is matched by its short name.
        const std::string longName = entries[1].d_reclen ? entries[1].d_name : entries[0].d_name;
        if (longName == name) {
            found = entries[0].d_name;
            break;
        }
    }
    ::close(fd);
    return found;
}

} // namespace

std::string aliasFor(std::string_view name, const std::vector<std::string>& siblings) {
    std::set<std::string> taken;
    for (const std::string& s : siblings) {
        bool tail = false;
        auto [base, ext] = basis(s, tail);
        std::string alias = join(base, ext);
        // Numbers are tried from 1 upward until an alias is free: "Long name A" and "Long name B"
        // in that order get "LONGNA~1" and "LONGNA~2".
        if (tail)
            for (int n = 1; n < 1000000; ++n)
                if (!taken.contains(alias = tailed(base, ext, n))) break;
        // The loop stops at `name` itself, so only the aliases of earlier siblings count.
        if (s == name) return alias;
        taken.insert(alias);
    }
    bool tail = false;
    auto [base, ext] = basis(name, tail);
    // A name not among the siblings gets "~1" when it needs a tail, whatever aliases are taken.
    return tail ? tailed(base, ext, 1) : join(base, ext);
}

std::string shortName(const std::filesystem::path& folder, const std::string& name) {
    if (std::string fromFs = vfatShortName(folder, name); !fromFs.empty()) return fromFs;
    std::vector<std::string> siblings;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        siblings.push_back(it->path().filename().string());
    // Sorting fixes the order the alias rule is replayed in, since directory_iterator lists
    // entries in no set order.
    std::sort(siblings.begin(), siblings.end());
    return aliasFor(name, siblings);
}

} // namespace tx

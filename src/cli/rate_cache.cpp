/*
 * Keeps, per cable serial, the last baud rate the module answered at, in a small text file. Each
 * lookup and update reloads the file through load(), which keeps only well-formed lines.
 * remember() rewrites the whole map, in serial order, with one atomic write. A missing or bad file
 * reads as empty rather than as an error.
 */
#include "cli/rate_cache.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "core/settings/atomic_file.h"

namespace tx {

namespace fs = std::filesystem;

namespace {

// Serials must be 1 to 32 ASCII letters, digits, '-' or '_'. Others are never looked up or stored,
// which also keeps every line to two space-free fields.
bool plainSerial(const std::string& serial) {
    if (serial.empty() || serial.size() > 32) return false;
    for (const char c : serial) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::uint32_t> knownRate(const std::string& text) {
    if (text == "9600") return 9600;
    if (text == "115200") return 115200;
    return std::nullopt;
}

// The cache's lines that are understood; anything else is left out.
std::map<std::string, std::uint32_t> load(const fs::path& file) {
    std::map<std::string, std::uint32_t> rates;
    std::error_code ec;
    // symlink_status does not follow links, so a symlink is treated like a missing file.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return rates;
    std::ifstream in(file, std::ios::binary);
    // One byte beyond the limit is requested, so an oversized file shows as more than
    // kMaxFileBytes read and is ignored whole.
    std::string bytes(RateCache::kMaxFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > RateCache::kMaxFileBytes) return rates;
    std::istringstream lines(bytes);
    std::string serial, rate;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string extra;
        // A line is skipped unless it has exactly two fields, a plain serial and a known rate; a
        // later line for the same serial overrides an earlier one.
        if (!(fields >> serial >> rate) || (fields >> extra) || !plainSerial(serial)) continue;
        if (const auto r = knownRate(rate)) rates[serial] = *r;
    }
    return rates;
}

} // namespace

fs::path RateCache::defaultFile() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache) return fs::path(cache) / "txctl" / "module-rates";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".cache" / "txctl" / "module-rates";
    // An empty path makes rateFor and remember do nothing.
    return {};
}

std::optional<std::uint32_t> RateCache::rateFor(const std::string& serial) const {
    if (file_.empty() || !plainSerial(serial)) return std::nullopt;
    const auto rates = load(file_);
    const auto it = rates.find(serial);
    if (it == rates.end()) return std::nullopt;
    return it->second;
}

bool RateCache::remember(const std::string& serial, std::uint32_t rate) const {
    // Only 9600 and 115200 pass, because the rate is checked through knownRate's text form.
    if (file_.empty() || !plainSerial(serial) || !knownRate(std::to_string(rate))) return false;
    auto rates = load(file_);
    // An entry that already holds the rate needs no write and counts as kept.
    if (rates.count(serial) && rates[serial] == rate) return true;
    rates[serial] = rate;
    std::string text;
    for (const auto& [s, r] : rates) text += s + ' ' + std::to_string(r) + '\n';
    std::error_code ec;
    // A failed folder creation is ignored here; the atomic write's result decides the return
    // value.
    fs::create_directories(file_.parent_path(), ec);
    return writeFileAtomically(file_, text);
}

} // namespace tx

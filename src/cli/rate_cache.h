#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tx {

// The rate (9600 or 115200 Bd) the module behind each cable last answered at, kept between runs of
// txctl so that the quick handshake tries it first: a module at 115200 Bd is then found at the
// first attempt. One line per cable, "SERIAL RATE". It is only a hint: a file that is missing, not
// a regular file, too large or not understood is taken as empty, and a failed write changes nothing.
// Serial numbers other than up to 32 letters, digits, '-' and '_' are not kept.
class RateCache {
public:
    explicit RateCache(std::filesystem::path file) : file_(std::move(file)) {}

    // $XDG_CACHE_HOME/txctl/module-rates, else ~/.cache/txctl/module-rates; empty when neither
    // variable is set.
    static std::filesystem::path defaultFile();

    const std::filesystem::path& file() const { return file_; }
    std::optional<std::uint32_t> rateFor(const std::string& serial) const;
    // Keeps `rate` for `serial` (atomically replacing the file, creating its folder); returns
    // whether the file now holds it.
    bool remember(const std::string& serial, std::uint32_t rate) const;

    static constexpr std::size_t kMaxFileBytes = 16 * 1024;

private:
    std::filesystem::path file_;
};

} // namespace tx

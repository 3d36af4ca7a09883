/*
 * Wraps a SimpleIni document behind a private implementation, reading from disk or from text and
 * saving through writeFileAtomically. Loading goes from load or fromText through
 * withoutBrokenSections to LoadData. Typed reads fall back to the caller's default on a missing or
 * malformed value, while writes store every value as text. text and save serialize the whole
 * document. A file that cannot be opened or parsed yields an empty document rather than an error.
 */
#include "core/settings/ini_file.h"

#include "core/settings/atomic_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace tx {

// Keeps SimpleIni out of the header. It is set to single-byte text rather than UTF-8, one value
// per key, and no multi-line values.
struct IniFile::Impl {
    CSimpleIniA ini{/*utf8*/ false, /*multiKey*/ false, /*multiLine*/ false};
};

IniFile::IniFile() : d(std::make_unique<Impl>()) {
    // Makes saved lines read key=value with no spaces around the equals sign.
    d->ini.SetSpaces(false);
}
// The destructor and the moves are defaulted here, where Impl is complete, so that unique_ptr can
// delete it.
IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

IniFile IniFile::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty document, the same as an empty file would.
    if (!in) return IniFile();
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return fromText(buffer.str());
}

namespace {

// SimpleIni skips a section line that lacks its "]", but files the keys after it under a name that
// runs on into the following lines; saving writes that name back as a header one line longer, so
// the file grows with every save. Such lines are blanked before parsing: they are skipped, and the
// keys after them stay in the section before.
std::string withoutBrokenSections(std::string_view text) {
    std::string out(text);
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = out.find_first_of("\r\n", start);
        if (end == std::string::npos) end = out.size();
        const std::size_t first = out.find_first_not_of(" \t", start);
        // A line whose first non-blank character is '[' and that has no ']' before its end is
        // blanked. For example, "[Port" followed by "Speed=1" leaves Speed in the section before.
        // Spaces keep the text length and its line breaks unchanged.
        if (first < end && out[first] == '[' && out.find(']', first) >= end)
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(first),
                      out.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        start = end + 1;
    }
    return out;
}

} // namespace

IniFile IniFile::fromText(std::string_view text) {
    IniFile file;
    const std::string cleaned = withoutBrokenSections(text);
    // Empty text skips parsing. A negative result throws away anything partly parsed and returns
    // an empty document.
    if (!cleaned.empty() && file.d->ini.LoadData(cleaned.data(), cleaned.size()) < 0) return IniFile();
    return file;
}

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

int IniFile::readInt(std::string_view section, std::string_view key, int fallback) const {
    const char* raw = d->ini.GetValue(std::string(section).c_str(), std::string(key).c_str());
    if (!raw) return fallback;
    std::string_view s = trimmed(raw);
    // from_chars refuses a leading '+', so one is stripped here. " 42 " gives 42 and "+7" gives 7,
    // while "4x", "++7", an empty value or a number beyond int all give the fallback.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return fallback;
    return value;
}

// Any nonzero integer reads as true; a word such as "true" is not an integer and gives the
// fallback.
bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInt(section, key, fallback ? 1 : 0) != 0;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    // Returns the raw value untrimmed, unlike readInt.
    const char* raw = d->ini.GetValue(std::string(section).c_str(), std::string(key).c_str());
    return raw ? std::string(raw) : std::string(fallback);
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    return d->ini.GetValue(std::string(section).c_str(), std::string(key).c_str()) != nullptr;
}

void IniFile::writeInt(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    // With multiKey off, SetValue replaces an existing value, and it creates the section or the
    // key when it is missing.
    d->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), std::string(value).c_str());
}

std::string IniFile::text() const {
    std::string out;
    d->ini.Save(out);
    return out;
}

bool IniFile::save(const std::filesystem::path& path, std::string* error) const {
    // Serializes the whole document before writing; on failure the file on disk stays as it was.
    return writeFileAtomically(path, text(), error);
}

} // namespace tx

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tx {

// An INI file held whole in memory: section and key names compare without regard to case, reading
// is tolerant (a missing file, section or key, or a value that is no valid integer, gives the
// caller's default), and saving writes the whole file back, so sections and keys that the caller
// did not touch survive in their order. Not thread-safe; one owner at a time.
class IniFile {
public:
    IniFile();
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    // Reads `path`. A missing or unreadable file gives an empty IniFile (never an error).
    static IniFile load(const std::filesystem::path& path);
    // Parses INI text; unparsable lines are skipped.
    static IniFile fromText(std::string_view text);

    // Decimal integer with an optional sign and surrounding blanks; anything else gives `fallback`.
    int readInt(std::string_view section, std::string_view key, int fallback) const;
    // Stored as an integer, non-zero meaning true.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    bool hasKey(std::string_view section, std::string_view key) const;

    // Replaces the value of an existing key (keeping its place and spelling) or appends the key.
    void writeInt(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    std::string text() const;
    // Writes the whole file atomically (see writeFileAtomically). Returns false and fills `*error`
    // when the file cannot be written; the file on disk is then unchanged.
    bool save(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tx

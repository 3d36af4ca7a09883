/*
 * Reads and writes generation-6 settings records. A record starts with an 8-byte head made of a
 * length byte, the version text and zero padding. One 4-byte slot follows for each field that has
 * a control, in table order. A flag takes one byte plus three zero bytes, and any other value a
 * little-endian 32-bit integer. The basic or expert format is chosen by which table the values
 * belong to. Decoding fills a copy, which replaces the caller's values only once every slot is
 * read.
 */
#include "core/modules/switch6/switch6_files.h"

#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/settings/atomic_file.h"

namespace tx {

namespace {

constexpr std::size_t kHeadSize = 8;

// The least significant byte goes first. A negative value is written as its two's-complement bits,
// so -1 becomes four 0xFF bytes.
void appendInt(std::string& out, int value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

// This is the reverse of appendInt: the bytes 2C 01 00 00 read back as 300. The caller must ensure
// that four bytes exist at offset.
int intAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return static_cast<int>(u);
}

} // namespace

const Switch6FileFormat& switch6FileFormat(const BlockValues& table) {
    // The choice rests on the table object's identity, not its contents: only the expert table
    // itself yields the expert format.
    return &table.table() == &switch6ExpertTable() ? kSwitch6ExpertFile : kSwitch6BasicFile;
}

std::string encodeSwitch6File(const BlockValues& table) {
    std::string out;
    out.reserve(switch6FileFormat(table).recordSize);
    out.push_back(static_cast<char>(kSwitch6FileVersion.size()));
    out += kSwitch6FileVersion;
    // The version text must be at most seven characters, so that the length byte and the text fit
    // in the head.
    out.append(kHeadSize - out.size(), '\0');
    const auto& fields = table.table().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (!f.hasControl()) continue;
        const int value = table.get(static_cast<int>(i));
        if (f.wire == Wire::Flag) {
            out.push_back(value != 0 ? 1 : 0);
            out.append(3, '\0');
        } else {
            appendInt(out, value);
        }
    }
    return out;
}

Switch6FileOpen decodeSwitch6File(std::string_view bytes, const std::string& name, BlockValues& table) {
    const Switch6FileFormat& format = switch6FileFormat(table);
    Switch6FileOpen r;
    // A short file is rejected before any slot is read. That keeps every later read in bounds, as
    // long as recordSize covers the head and all slots.
    if (bytes.size() < format.recordSize) {
        r.message = "Otevíraný soubor \"" + name + "\"" + std::string(format.emptyText);
        return r;
    }
    if (static_cast<unsigned char>(bytes[0]) != kSwitch6FileVersion.size() ||
        bytes.substr(1, kSwitch6FileVersion.size()) != kSwitch6FileVersion) {
        // A wrong version is a warning, while a short file keeps the default kind of
        // Switch6FileOpen.
        r.kind = MessageKind::Warning;
        r.message = invalidFileVersionMessage(name);
        return r;
    }
    BlockValues next = table;
    const bool expert = &format == &kSwitch6ExpertFile;
    std::size_t offset = kHeadSize;
    const auto& fields = table.table().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (!f.hasControl()) continue;
        const int index = static_cast<int>(i);
        if (f.wire == Wire::Flag) {
            next.set(index, bytes[offset] != 0 ? 1 : 0);
        } else {
            int value = intAt(bytes, offset);
            if (!f.isCombo()) value &= 0xFFFF; // the up-down takes the low 16 bits
            next.set(index, value);
        }
        offset += 4; // an integer, or a flag byte and three bytes of padding
    }
    // Each row's output has installed its PWM / state list; an index outside it selects nothing.
    if (expert) fitExpertPwmLists(next);
    table = next;
    r.ok = true;
    return r;
}

Switch6FileOpen openSwitch6File(const std::filesystem::path& path, BlockValues& table) {
    FileToOpen file = readFileToOpen(path);
    if (!file.found) {
        Switch6FileOpen r;
        r.message = file.notFoundMessage;
        return r;
    }
    return decodeSwitch6File(file.bytes, path.filename().string(), table);
}

std::optional<std::string> saveSwitch6File(const std::filesystem::path& path, const BlockValues& table) {
    // The function returns nothing on success and the save-failure text otherwise.
    if (!writeFileAtomically(path, encodeSwitch6File(table))) return std::string(kProgramSaveFailed);
    return std::nullopt;
}

} // namespace tx

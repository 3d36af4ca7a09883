/*
 * Tests the page-6 program files: their names, byte layouts, save and open, and the messages for
 * refused files. A file starts with an 8-byte header and then holds each field as a 4-byte
 * little-endian integer. A basic file has 8 outputs × 4 fields after the header. saveSwitch6File
 * and openSwitch6File wrap encodeSwitch6File and decodeSwitch6File around the disk. A refused open
 * must leave the block untouched.
 */
#include "core/modules/switch6/switch6_files.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"
#include "core/modules/switch_common/block_values.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tx {
namespace {

namespace fs = std::filesystem;

struct Switch6Files : ::testing::Test {
    // The process id in the folder name keeps parallel test processes from sharing one folder.
    fs::path dir = fs::temp_directory_path() / ("sw6_files_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    static std::string bytesOf(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void put(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
};

TEST_F(Switch6Files, BasicLayout) {
    BlockValues b(switch6BasicTable());
    b.set(basicField(8, BasicColumn::Limit), 2000);
    const fs::path path = withProgramExtension(dir / "set1", kSwitch6BasicFile.extension);
    EXPECT_EQ(path.filename(), "set1.r6b");
    // A name that already ends in another extension is kept as it is, with nothing added.
    EXPECT_EQ(withProgramExtension(dir / "a.r6b.old", ".r6b").filename(), "a.r6b.old");
    ASSERT_FALSE(saveSwitch6File(path, b));
    const std::string bytes = bytesOf(path);
    // 8 header bytes plus 8 outputs × 16 bytes gives 136.
    ASSERT_EQ(bytes.size(), 136u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x04v6.0\0\0\0", 8));
    // Output 1: channel 0, ">", 1750 µs, PWM "Ne".
    EXPECT_EQ(bytes.substr(8, 16), std::string("\0\0\0\0\0\0\0\0\xD6\x06\0\0\0\0\0\0", 16));
    // Output 8 starts at 8 + 7 × 16 = 120, and its limit is the third integer, at 128; 2000 is
    // 0x07D0.
    EXPECT_EQ(bytes.substr(128, 4), std::string("\xD0\x07\0\0", 4)); // output 8's limit
}

TEST_F(Switch6Files, ExpertLayoutAndRoundTrip) {
    BlockValues e(switch6ExpertTable());
    e.set(expertField(24, ExpertColumn::Enabled), 1);
    setExpertOutput(e, 24, 0); // output 1: the level list, "100 %"
    e.set(expertField(2, ExpertColumn::Interval), 7);
    const std::string bytes = encodeSwitch6File(e);
    // Row 1 has six integers at offsets 8 to 31. Rows 2 to 24 each take 28 bytes starting at 32,
    // in the order: in-use flag, output, channel, from, to, level, interval. So 8 + 24 + 23 × 28 =
    // 676, and row 24 starts at 648.
    ASSERT_EQ(bytes.size(), 676u);
    EXPECT_EQ(bytes[32], 0);                                       // row 2 not in use
    EXPECT_EQ(bytes.substr(648, 4), std::string("\x01\0\0\0", 4)); // row 24 in use
    EXPECT_EQ(bytes.substr(672, 4), std::string("\0\0\0\0", 4));   // row 24's interval
    EXPECT_EQ(bytes.substr(668, 4), std::string("\x0A\0\0\0", 4)); // row 24's level index

    BlockValues read(switch6ExpertTable());
    ASSERT_TRUE(decodeSwitch6File(bytes, "x.r6e", read).ok);
    EXPECT_EQ(read, e);
    EXPECT_EQ(read.get(expertField(2, ExpertColumn::Interval)), 7); // loaded although not in use
    // Encoding the decoded block must reproduce the original bytes exactly.
    EXPECT_EQ(encodeSwitch6File(read), bytes);
}

TEST_F(Switch6Files, OpenTakesTheFirstRecordOfALongerFile) {
    BlockValues b(switch6BasicTable());
    b.set(basicField(5, BasicColumn::PwmOrFlash), 9);
    const fs::path path = dir / "long.r6b";
    // 50 extra bytes after one complete record are ignored.
    put(path, encodeSwitch6File(b) + std::string(50, '\x55'));
    BlockValues read(switch6BasicTable());
    ASSERT_TRUE(openSwitch6File(path, read).ok);
    EXPECT_EQ(read, b);
}

TEST_F(Switch6Files, RefusalsChangeNothing) {
    BlockValues e(switch6ExpertTable());
    std::string good = encodeSwitch6File(e);
    e.set(expertField(3, ExpertColumn::Enabled), 1);
    const BlockValues before = e;
    struct Case {
        std::string name, bytes;
        MessageKind kind;
        std::string message;
    } cases[] = {
        {"short.r6e", good.substr(0, 675), MessageKind::Error,
         "Otevíraný soubor \"short.r6e\" neobsahuje platná data !!!"},
        {"old.r6e", "\x04v5.0" + good.substr(5), MessageKind::Warning,
         "Neplatná verze souboru \"old.r6e\" !!!\r\rSoubor se nepodařilo otevřít !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(dir / c.name, c.bytes);
        const Switch6FileOpen r = openSwitch6File(dir / c.name, e);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(e, before);
    }
    BlockValues b(switch6BasicTable());
    put(dir / "empty.r6b", "");
    EXPECT_EQ(openSwitch6File(dir / "empty.r6b", b).message,
              "Otevíraný soubor \"empty.r6b\" neobsahuje žádná data !!!");
    // The message for a missing file contains the full path that was given, while the other
    // messages contain only the file name.
    EXPECT_EQ(openSwitch6File(dir / "none.r6b", b).message,
              "Otevíraný soubor \"" + (dir / "none.r6b").string() + "\" nebyl nenalezen !!!");
}

TEST_F(Switch6Files, OutOfRangeValuesAreFittedToTheControls) {
    BlockValues e(switch6ExpertTable());
    std::string bytes = encodeSwitch6File(e);
    auto putInt = [&](std::size_t offset, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // Row 1 has no in-use flag, so its fields sit at 8 + 4 × column. Row 9 starts at 32 + 28 × 7 =
    // 228, and 228 + 20 is its level.
    putInt(8 + 4 * 2, 0x10000 + 1500); // row 1's from: low 16 bits
    putInt(8 + 4 * 3, 5000);           // row 1's to: held at 2100
    putInt(8 + 4 * 1, 40);             // row 1's channel: no selection
    putInt(36 + 28 * 7 + 4 * 4, 7);    // row 9 (output 3): state 7 is not in its list
    ASSERT_TRUE(decodeSwitch6File(bytes, "x.r6e", e).ok);
    // Only the low 16 bits of the value are kept, which gives 1500.
    EXPECT_EQ(e.get(expertField(1, ExpertColumn::From)), 1500);
    EXPECT_EQ(e.get(expertField(1, ExpertColumn::To)), 2100);
    // A channel outside the list, and a state not in the output's list, both become -1, which
    // means no selection.
    EXPECT_EQ(e.get(expertField(1, ExpertColumn::Channel)), -1);
    EXPECT_EQ(e.get(expertField(9, ExpertColumn::Pwm)), -1);
}

TEST_F(Switch6Files, SaveFailureGivesTheMessage) {
    BlockValues b(switch6BasicTable());
    // The save does not create a missing folder; it returns kProgramSaveFailed instead.
    EXPECT_EQ(saveSwitch6File(dir / "missing" / "x.r6b", b), std::string(kProgramSaveFailed));
}

} // namespace
} // namespace tx

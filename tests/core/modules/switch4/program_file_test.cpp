/*
 * Checks the program file codec used by generations 3, 4 and 5. It encodes a `ProgramFile` of
 * cells, step duration and modes into fixed 11-byte records and decodes them back over a fallback
 * program. It also covers the open and save wrappers that return user messages. Each format
 * supplies its cell count and whether brightness is stored. Sizes follow as (cells + 1) * 11: 160
 * cells give 1771 bytes, 80 give 891 and 40 give 451. Decoding is exercised against every
 * truncation length and against random bytes, with and without a valid leading tag.
 */
#include "core/modules/switch3/switch3_tables.h"
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch5/switch5_tables.h"
#include "core/modules/switch_common/program_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace tx {
namespace {

namespace fs = std::filesystem;

// Named after the process id so separate test processes do not share it. The destructor removes
// the whole tree, so files a test creates vanish at scope end.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("prog_file_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// Only the first and last cells are set, so both ends of the cell range are checked. Step 100 and
// modes 2 and 3 are distinct values that can be spotted in every record.
ProgramFile sample(int cells) {
    ProgramFile p;
    p.cells.assign(static_cast<std::size_t>(cells), false);
    p.cells[0] = p.cells[static_cast<std::size_t>(cells - 1)] = true;
    p.stepMs = 100;
    p.startStopMode = 2;
    p.brightnessMode = 3;
    return p;
}

TEST(ProgramFile, R40RecordsAreExact) {
    std::string bytes = encodeProgramFile(kSwitch4ProgramFile, sample(160));
    ASSERT_EQ(bytes.size(), 1771u);
    // Tag, cell byte, duration 100 (0x64), start/stop mode 2, brightness mode 3, two reserved.
    for (std::size_t r = 0; r < 161; ++r) {
        std::string rec = bytes.substr(r * 11, 11);
        EXPECT_EQ(rec.substr(0, 5), "\x04v4.0") << r;
        EXPECT_EQ(rec.substr(6), std::string("\x64\x02\x03\x00\x00", 5)) << r;
    }
    EXPECT_EQ(bytes[11 + 5], 1);   // cell 1
    EXPECT_EQ(bytes[22 + 5], 0);   // cell 2
    EXPECT_EQ(bytes[1760 + 5], 1); // cell 160
}

TEST(ProgramFile, SizesAndRoundTripPerGeneration) {
    struct Case {
        const ProgramFileFormat* format;
        std::size_t size;
    };
    for (Case c :
         {Case{&kSwitch4ProgramFile, 1771}, {&kSwitch3ProgramFile, 891}, {&kSwitch5ProgramFile, 451}}) {
        // `sample` takes the format's own cell count, so every generation sets its first and last
        // cell.
        ProgramFile p = sample(c.format->cells);
        std::string bytes = encodeProgramFile(*c.format, p);
        EXPECT_EQ(bytes.size(), c.size);
        ProgramFileOpen back = decodeProgramFile(*c.format, bytes, "x", ProgramFile{});
        ASSERT_TRUE(back.ok) << back.message;
        EXPECT_EQ(back.program.cells, p.cells);
        EXPECT_EQ(back.program.stepMs, 100);
        EXPECT_EQ(back.program.startStopMode, 2);
        // Formats without brightness do not store it, so mode 3 reads back as 0.
        EXPECT_EQ(back.program.brightnessMode, c.format->brightness ? 3 : 0);
        // Re-encoding the decoded program must reproduce the same bytes exactly.
        EXPECT_EQ(encodeProgramFile(*c.format, back.program), bytes);
    }
}

TEST(ProgramFile, LongStepDurationsSurvive) {
    // 255 fits in one byte, while 260 and 500 need more than eight bits.
    for (int ms : {255, 260, 500}) {
        ProgramFile p = sample(160);
        p.stepMs = ms;
        std::string bytes = encodeProgramFile(kSwitch4ProgramFile, p);
        // The classic byte still holds the low eight bits for readers that know only it.
        EXPECT_EQ(static_cast<unsigned char>(bytes[6]), ms & 0xFF);
        // The full value comes back, so the bits above the low eight are kept elsewhere in the
        // record.
        EXPECT_EQ(decodeProgramFile(kSwitch4ProgramFile, bytes, "x", {}).program.stepMs, ms);
    }
    // A classic file with zero reserved bytes reads its low byte unchanged.
    std::string classic = encodeProgramFile(kSwitch4ProgramFile, sample(160));
    // With step 100 the reserved bytes at record offsets 9 and 10 stay zero.
    EXPECT_EQ(classic[9], 0);
    EXPECT_EQ(classic[10], 0);
}

TEST(ProgramFile, OpenMessages) {
    TempDir dir;
    ProgramFile current = sample(160);

    fs::path missing = dir.path / "missing.r40";
    ProgramFileOpen r = openProgramFile(kSwitch4ProgramFile, missing, current);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.kind, MessageKind::Error);
    // A missing file is an Error, and the message quotes the full path.
    EXPECT_EQ(r.message, "Otevíraný soubor \"" + missing.string() + "\" nebyl nenalezen !!!");

    fs::path small = dir.path / "small.r40";
    // The file holds only the five-byte tag, shorter than one 11-byte record, so it counts as
    // holding no data.
    std::ofstream(small, std::ios::binary) << "\x04v4.0";
    r = openProgramFile(kSwitch4ProgramFile, small, current);
    EXPECT_EQ(r.kind, MessageKind::Error);
    EXPECT_EQ(r.message, "Otevíraný soubor \"" + small.string() + "\" neobsahuje žádná data !!!");

    fs::path gen3 = dir.path / "gen3.r30";
    // `saveProgramFile` gives a value that tests false on success and the failure message
    // otherwise, as FailedSaveGivesTheMessage shows.
    ASSERT_FALSE(saveProgramFile(kSwitch3ProgramFile, gen3, sample(80)));
    r = openProgramFile(kSwitch4ProgramFile, gen3, current);
    EXPECT_FALSE(r.ok);
    // A file of another generation is reported as a Warning rather than an Error, and it still
    // fails to open.
    EXPECT_EQ(r.kind, MessageKind::Warning);
    EXPECT_EQ(r.message,
              "Neplatná verze souboru \"" + gen3.string() + "\" !!!\r\rSoubor se nepodařilo otevřít !");
}

TEST(ProgramFile, EarlyEndKeepsTheRemainingCells) {
    ProgramFile written = sample(160);
    written.stepMs = 45;
    // Keeps three whole records plus four bytes of a fourth, so cells 1 and 2 come from the file
    // and the partial record is ignored.
    std::string bytes = encodeProgramFile(kSwitch4ProgramFile, written).substr(0, 11 * 3 + 4);
    ProgramFile current;
    current.cells.assign(160, true);
    ProgramFileOpen r = decodeProgramFile(kSwitch4ProgramFile, bytes, "x", current);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.program.cells[0]);  // from the file
    EXPECT_FALSE(r.program.cells[1]); // from the file
    // Cells past the last whole record keep the values of the program passed in.
    EXPECT_TRUE(r.program.cells[2]);  // beyond the end: kept
    EXPECT_TRUE(r.program.cells[159]);
    EXPECT_EQ(r.program.stepMs, 45);
}

TEST(ProgramFile, EveryTruncationAndGarbageDecodesSafely) {
    const std::string good = encodeProgramFile(kSwitch4ProgramFile, sample(160));
    for (std::size_t n = 0; n <= good.size(); ++n) {
        ProgramFileOpen r = decodeProgramFile(kSwitch4ProgramFile, good.substr(0, n), "x", sample(160));
        // Any prefix holding at least one whole record decodes; shorter ones fail with the no-data
        // message.
        EXPECT_EQ(r.ok, n >= 11) << n;
        EXPECT_TRUE(r.ok || r.message.find("neobsahuje") != std::string::npos) << n;
    }
    // A fixed seed makes the garbage identical on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(random() % 2000, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        // Odd rounds overwrite the start with the generation 4 tag, cut short for buffers under
        // five bytes.
        if (round % 2)
            bytes.replace(0, std::min<std::size_t>(5, bytes.size()),
                          std::string("\x04v4.0").substr(0, bytes.size()));
        ProgramFileOpen r = decodeProgramFile(kSwitch4ProgramFile, bytes, "x", ProgramFile{});
        if (r.ok) {
            // Whatever is accepted has exactly 160 cells, and every rejection carries a message.
            EXPECT_EQ(r.program.cells.size(), 160u);
        } else {
            EXPECT_FALSE(r.message.empty());
        }
    }
}

TEST(ProgramFile, ExtensionRule) {
    // A bare name gets the extension and a name already containing ".r40" is left alone. A path
    // ending in ".r30" still gets ".r40" appended.
    EXPECT_EQ(withProgramExtension("test", ".r40"), fs::path("test.r40"));
    EXPECT_EQ(withProgramExtension("my.r40.bak", ".r40"), fs::path("my.r40.bak"));
    EXPECT_EQ(withProgramExtension("/a/b.r30", ".r40"), fs::path("/a/b.r30.r40"));
}

TEST(ProgramFile, FailedSaveGivesTheMessage) {
    TempDir dir;
    // A non-empty directory with the target's name makes the write fail.
    fs::create_directories(dir.path / "taken.r40" / "x");
    EXPECT_EQ(saveProgramFile(kSwitch4ProgramFile, dir.path / "taken.r40", sample(160)),
              std::string(kProgramSaveFailed));
}

} // namespace
} // namespace tx

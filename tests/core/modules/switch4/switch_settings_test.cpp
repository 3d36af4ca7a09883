/*
 * Tests the settings file that holds each switch generation's configuration and program blocks.
 * storeSwitchSettings writes only the section of the block it is given and keeps the rest of the
 * file unchanged. It returns an empty optional on success and a message on failure, which the
 * tests check with ASSERT_FALSE and ASSERT_TRUE. loadSwitchSettings fills both blocks and falls
 * back to each field's settingsDefault when the file does not exist.
 */
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_generation.h"
#include "core/modules/switch_common/switch_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tx {
namespace {

namespace fs = std::filesystem;

// Creates a per-process folder on construction and removes it, with everything inside, on
// destruction.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("switch_settings_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A value other than the default for every keyed field, so that a lost key shows.
void changeEveryField(BlockValues& v) {
    const auto fields = v.table().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (f.key.empty()) continue;
        // A combo steps to its next index and wraps at maximum + 1, so default 2 with maximum 2
        // gives 0. Any other field takes its maximum, or its minimum when the default already is
        // the maximum.
        int other = f.isCombo() ? (f.settingsDefault + 1) % (f.maximum + 1)
                                : (f.settingsDefault == f.maximum ? f.minimum : f.maximum);
        v.set(static_cast<int>(i), other);
    }
}

TEST(SwitchSettings, EveryPageRoundTripsEveryKeyAndWritesOnlyItsBlock) {
    for (int page : {30, 40, 50}) {
        SCOPED_TRACE(page);
        const SwitchGeneration& g = *switchGeneration(page);
        TempDir dir;
        // The "sub" folder is never created here, so a successful store has to create the folder
        // itself.
        const fs::path file = dir.path / "sub" / g.settingsFile;

        BlockValues config(g.config);
        ProgramValues program(g.program);
        loadSwitchSettings(file, config, program); // no file: the defaults
        BlockValues defaults = config;
        ProgramValues programDefaults = program;
        for (const Field& f : g.config.fields) {
            if (!f.key.empty()) {
                EXPECT_EQ(config.get(f.control), f.settingsDefault) << f.key;
            }
        }

        changeEveryField(config);
        changeEveryField(program.fields);
        if (page == 40) { // limits that the up-downs accept together
            program.fields.set(sw4::PwmMin, 30);
            program.fields.set(sw4::PwmMax, 60);
        }
        std::vector<bool> cells = program.cells();
        // Flipping every cell makes each one differ from its default, so a cell that is lost on
        // the way shows up.
        cells.flip();
        program.setCells(cells);

        // A store of the configuration alone must write no Presets section, and a load must then
        // give the program defaults.
        ASSERT_FALSE(storeSwitchSettings(file, config));
        EXPECT_EQ(slurp(file).find("[Presets]"), std::string::npos);
        BlockValues c2(g.config);
        ProgramValues p2(g.program);
        loadSwitchSettings(file, c2, p2);
        EXPECT_EQ(c2, config);
        EXPECT_EQ(p2, programDefaults);

        const std::string configText = slurp(file);
        ASSERT_FALSE(storeSwitchSettings(file, program));
        // Storing the program after the configuration keeps the configuration text unchanged as
        // the start of the file; the presets come after it.
        EXPECT_EQ(slurp(file).substr(0, configText.size()), configText);
        loadSwitchSettings(file, c2, p2);
        EXPECT_EQ(c2, config);
        EXPECT_EQ(p2, program);

        // A second round trip changes nothing.
        const std::string once = slurp(file);
        // Storing the values that were just loaded must give identical text, so the file format is
        // stable.
        ASSERT_FALSE(storeSwitchSettings(file, c2));
        ASSERT_FALSE(storeSwitchSettings(file, p2));
        EXPECT_EQ(slurp(file), once);
        // This check makes sure changeEveryField really changed something; otherwise the round
        // trips above would pass trivially.
        EXPECT_NE(defaults, config);
    }
}

TEST(SwitchSettings, ConfigurationWriteKeepsPresetsByteForByte) {
    TempDir dir;
    const fs::path file = dir.path / "orvak_v40.ini";
    // Presets come first here, and there is a lowercase "program=1" key under Configuration.
    std::ofstream(file) << "[Presets]\nChB1=1\nTimeAxe=35\n\n[Configuration]\nprogram=1\n";
    const SwitchGeneration& g = *switchGeneration(40);
    BlockValues config(g.config);
    ASSERT_FALSE(storeSwitchSettings(file, config));
    const std::string text = slurp(file);
    // The existing Presets text must stay byte for byte at the very start of the file, and the
    // program key must now hold the default 0.
    EXPECT_EQ(text.rfind("[Presets]\nChB1=1\nTimeAxe=35\n", 0), 0u) << text;
    EXPECT_NE(text.find("program=0"), std::string::npos) << text;
}

TEST(SwitchSettings, FailedStoreReportsAndChangesNothing) {
    TempDir dir;
    const fs::path file = dir.path / "orvak_v50.ini";
    // A folder sitting at the file's path makes the store fail. The message must name the file,
    // and the folder must still be there afterwards.
    fs::create_directories(file / "x"); // a folder in the file's place
    BlockValues config(switchGeneration(50)->config);
    auto message = storeSwitchSettings(file, config);
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("orvak_v50.ini"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(file / "x"));
}

} // namespace
} // namespace tx

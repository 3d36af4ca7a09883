/*
 * Checks the generation 3 switch tables and rules. It covers the 12-byte config record, defaults
 * and required selections, the 23-byte program record with its step bits and one-loop byte, the
 * editor's enable rules, the preview timer's one-loop stop, the named light effects, and the
 * settings round trip through IniFile.
 */
#include "core/modules/switch3/switch3_rules.h"
#include "core/modules/switch3/switch3_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/preview.h"
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tx {
namespace {

TEST(Switch3Config, PacksInBlockOrder) {
    BlockValues c(kSwitch3Config);
    c.set("cbFailSafe30", 2);
    c.set("cbInicBlik30", 0);
    c.set("cbReverse30", 1);
    c.set(sw3::StickLeft, 896);
    c.set(sw3::StickRight, 2112);
    // Fail-safe at 3, initialisation flash at 4, reverse at 8, neutral 9, calibration 10.
    EXPECT_EQ(c.pack(), (std::vector<std::uint8_t>{0, 1, 2, 0, 1, 0, 1, 1, 2, 0, 15, 15}));
    std::vector<std::uint8_t> image = c.pack();
    // The image is padded to 100 bytes before unpacking, and the round trip must give back equal
    // values.
    image.resize(100, 0);
    BlockValues back(kSwitch3Config);
    ASSERT_TRUE(back.unpack(image));
    EXPECT_EQ(back, c);
}

TEST(Switch3Config, DefaultsAndRequiredSelections) {
    BlockValues c(kSwitch3Config);
    c.set(sw3::Program, 4);
    c.set(sw3::StickLeft, 1000);
    c.set("cbCornerSpeed30", -1);
    c.applyDefaults();
    EXPECT_EQ(c.get(sw3::Program), 0);
    EXPECT_EQ(c.get("cbInicializace30"), 0);
    EXPECT_EQ(c.get(sw3::StickLeft), 1136);
    EXPECT_EQ(c.get(sw3::StickRight), 1872);
    // applyDefaults fills the missing cbCornerSpeed30 selection with 1.
    EXPECT_EQ(c.get("cbCornerSpeed30"), 1);
    c.set("cbInicializace30", 4); // generation 3 has no voltage display item
    // 4 is not an item of this list, so set leaves it with no selection (-1).
    EXPECT_EQ(c.get("cbInicializace30"), -1);
    c.set("cbProdlevaSmerovkyTime30", -1);
    // Only cbInicializace30 counts as missing; the -1 given to cbProdlevaSmerovkyTime30 does not
    // appear in the list.
    EXPECT_EQ(c.missingSelections(), std::vector<std::string_view>{"cbInicializace30"});
}

TEST(Switch3Program, StepBytesAndOneLoopReadBack) {
    ProgramValues p(kSwitch3Program);
    // Cells are numbered 1–80, four outputs per step, so cell 80 is step 20, output 4, which is
    // bit 3 (0x08) of byte 19.
    p.setCell(80, true); // output 4 in step 20
    p.setCell(1, true);
    auto bytes = p.pack();
    ASSERT_EQ(bytes.size(), 23u);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[19], 0x08);
    EXPECT_EQ(bytes[20], 20); // 100 ms

    struct Case {
        std::uint8_t byte;
        int oneLoop;
    };
    // Of the one-loop bytes tried, only 1 reads back as 1; 0, 2 and 255 all read as 0.
    for (Case k : {Case{0, 0}, {1, 1}, {2, 0}, {255, 0}}) {
        std::vector<std::uint8_t> image(100, 0);
        image[69] = k.byte;
        image[68] = 200; // no such start/stop mode: no selection
        ProgramValues back(kSwitch3Program);
        back.fields.set(sw3::OneLoop, 1);
        ASSERT_TRUE(back.unpack(image));
        EXPECT_EQ(back.fields.get(sw3::OneLoop), k.oneLoop) << int(k.byte);
        EXPECT_EQ(back.fields.get(sw3::OnOff), -1);
    }
}

TEST(Switch3Editor, Rules) {
    for (int program = 0; program < 6; ++program) {
        BlockValues c(kSwitch3Config);
        c.set(sw3::Program, program);
        Switch3ConfigView v = switch3ConfigView(c);
        EXPECT_EQ(v.cornerSpeedEnabled, program == 1);
        EXPECT_EQ(v.turnSignalDelayEnabled, program == 2);
    }
    ProgramValues p(kSwitch3Program);
    for (int mode = 0; mode < 11; ++mode) {
        p.fields.set(sw3::OnOff, mode);
        p.fields.set(sw3::OneLoop, 1);
        Switch3ProgramView v = switch3ProgramView(p);
        // Sections are enabled only in modes 4–6, and one-loop only in mode 5; in every other mode
        // its value reads 0 even though it was set to 1.
        EXPECT_EQ(v.sections.enabled, mode >= 4 && mode <= 6) << mode;
        EXPECT_EQ(v.oneLoop.enabled, mode == 5) << mode;
        EXPECT_EQ(v.oneLoop.value, mode == 5 ? 1 : 0) << mode;
    }
}

TEST(Switch3Preview, OneLoopStopsAtTheWrap) {
    PreviewTimer t;
    t.oneLoopChanged(1);
    // Switching one-loop on does not start the timer, which stays at step 0.
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.step(), 0);
    t.start();
    int ticks = 0;
    while (t.running() && ticks < 100) {
        t.tick(true);
        ++ticks;
    }
    // Twenty ticks walk through every step and wrap back to step 0, where the run stops; the next
    // tick does not move it.
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(t.step(), 0);
    t.tick(true);
    EXPECT_EQ(t.step(), 0);
    t.oneLoopChanged(0);
    t.tick(false);
    // After one-loop is switched off, tick(false) moves the step forward again, here to 1.
    EXPECT_EQ(t.step(), 1);
}

TEST(Switch3Effects, HalvesAndItemNames) {
    auto halves = applyEffect(switch3Effects(), "Maják II", 4);
    ASSERT_TRUE(halves);
    // "Maják II" on 4 outputs lights half of the 80 cells, two outputs at a time.
    EXPECT_EQ(std::count(halves->cells.begin(), halves->cells.end(), true), 40);
    EXPECT_TRUE(halves->cells[0] && halves->cells[1] && !halves->cells[2]);
    // Step 11 covers cells 40–43, counted from 0, so only its outputs 3 and 4 are on.
    EXPECT_TRUE(halves->cells[42] && !halves->cells[40]); // step 11: outputs 3, 4
    auto kitt = applyEffect(switch3Effects(), "Knight Rider - mini K.I.T.T. efekt", 4);
    ASSERT_TRUE(kitt);
    EXPECT_EQ(std::count(kitt->cells.begin(), kitt->cells.end(), true), 48);
    // The plain "Maják" effect runs at 75 ms per step.
    EXPECT_EQ(applyEffect(switch3Effects(), "Maják", 4)->stepMs, 75);
}

TEST(Switch3Settings, DefaultsAndRoundTrip) {
    BlockValues c(kSwitch3Config);
    ProgramValues p(kSwitch3Program);
    IniFile empty;
    c.load(empty);
    p.load(empty);
    EXPECT_EQ(c.get(sw3::CalStick), 1);
    EXPECT_EQ(c.get(sw3::Neutral), 1);
    EXPECT_EQ(p.fields.get(sw3::OnOff), 2);
    // On an empty ini file every fifth cell is on, 16 of the 80.
    for (int n = 1; n <= 80; ++n) EXPECT_EQ(p.cell(n), n % 5 == 0) << n;

    c.set(sw3::Program, 5);
    c.set(sw3::StickLeft, 900);
    p.setCell(3, true);
    p.fields.set(sw3::TimeAxe, 455);
    p.fields.set(sw3::OneLoop, 1);
    IniFile ini;
    c.store(ini);
    p.store(ini);
    // Reloading from the text alone must restore both records exactly.
    IniFile reread = IniFile::fromText(ini.text());
    BlockValues cBack(kSwitch3Config);
    ProgramValues pBack(kSwitch3Program);
    cBack.load(reread);
    pBack.load(reread);
    EXPECT_EQ(cBack, c);
    EXPECT_EQ(pBack, p);
}

} // namespace
} // namespace tx

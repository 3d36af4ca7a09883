/*
 * Drives the switch pages of the main window through their controls against a simulated module and
 * checks the controls, the module's memory, the settings files and the message boxes. Most tests
 * use the fixture's helpers: get looks up a widget by object name, run clicks a button and lets
 * the job finish, texts collects the shown messages of one kind, and prompts.answers queues
 * answers for questions. The parameterised tests run for pages 30, 40 and 50, each paired with the
 * hardware string that opens that generation. The remaining tests each cover one page's own rules,
 * such as its neutral band, preview timer, effects list or fail-safe options.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include "app/led_indicator.h"
#include "app/switch/config_editor.h"
#include "app/switch/program_editor.h"
#include "app/switch/switch_page.h"
#include "app/threshold_track_bar.h"
#include "app/views/view30_form.h"
#include "app/views/view40_form.h"
#include "app_test.h"
#include "core/link/clock.h"
#include "core/modules/switch3/switch3_tables.h"
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_generation.h"
#include "page_fixture.h"
#include "sim/sim_driver.h"

namespace tx::test {
namespace {

// Converts through the string_view's explicit size, so the text needs no terminating zero.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Casts the page to SwitchPage without a check, so callers must pass a suffix that belongs to a
// switch page.
struct SwitchFixture : PageFixture {
    using PageFixture::PageFixture;
    SwitchPage* page(int suffix) { return static_cast<SwitchPage*>(form->page(suffix)); }
};

// Every page other than 30 and 40 gets "5.0", so page 50 and any unknown suffix open the same
// hardware.
const char* hardwareOf(int page) {
    return page == 30 ? "3.1" : page == 40 ? "4.1" : "5.0";
}

// A value away from the start that survives the module's encoding.
int otherValue(const Field& f) {
    // For a combo the choice is simply an end of the range that differs from the start: the
    // maximum, or 0 when the start already is the maximum.
    if (f.isCombo()) return f.start == f.maximum ? 0 : f.maximum;
    // Starts a third of the way into the range, e.g. minimum 0, maximum 30, step 5, start 10 gives
    // 10.
    int v = f.minimum + (f.maximum - f.minimum) / 3;
    // Rounds down onto the step grid counted from the minimum; in the example 10 is already on it,
    // so nothing changes.
    v -= (v - f.minimum) % f.step;
    if (v == f.start) v += f.step;
    // Returns what an encode and decode round trip yields, so the later comparison with the shown
    // value is not tripped by the module's rounding; in the example 10 equals the start, becomes
    // 15, and 15 is then round-tripped.
    return decodeField(f, encodeField(f, v));
}

// Takes the page suffix as its parameter; the suite is instantiated below for 30, 40 and 50.
class EveryPage : public ::testing::TestWithParam<int> {};

// Sets each config and program control away from its start, writes both blocks, resets the page,
// reads both back, and then repeats the comparison in a second window opened from the copied
// settings file.
TEST_P(EveryPage, WriteThenReadRestoresEveryControl) {
    const int pageNo = GetParam();
    const SwitchGeneration& g = *switchGeneration(pageNo);
    SwitchFixture fx(hardwareOf(pageNo));
    fx.prompts.answers = {true, true}; // a relay question of generation 5
    fx.open();

    // Keys the wanted value by control name so the checks after the read and after the restart
    // look up the same numbers.
    std::map<std::string_view, int> wanted;
    // Combos first: a user's neutral choice moves the threshold bars, which are set afterwards.
    for (bool combos : {true, false})
        for (const Field& f : g.config.fields)
            if (f.hasControl() && f.isCombo() == combos) {
                // The value is stored before it is set, so a later pass over the same control
                // overwrites the expectation together with the control.
                wanted[f.control] = otherValue(f);
                userSets(fx, f, wanted[f.control]);
            }
    // The write must report success before the program part starts; ASSERT stops the test so later
    // failures are not read as consequences of a failed write.
    fx.run(QStringLiteral("btnWRTCFG%1").arg(pageNo));
    ASSERT_EQ(fx.texts("information").value(0), QString::fromUtf8("Konfigurace byla úspěšně zapsána !"));

    const auto& program = g.program.block.fields;
    // Generation 3 offers the single loop only while the sections run independently.
    userSets(fx, program[1], 5);
    for (const Field& f : program)
        if (f.hasControl()) {
            // program[1] keeps 5 instead of otherValue, so the mode that makes the single loop
            // available stays chosen while the other program fields are set.
            wanted[f.control] = f.control == program[1].control ? 5 : otherValue(f);
            userSets(fx, f, wanted[f.control]);
        }
    // One flag per grid cell, sized from the generation's program so the same code fits every
    // page.
    std::vector<bool> cells(static_cast<std::size_t>(g.program.cellCount()));
    // Checks the first four cells and every third one after, e.g. cells 0 to 3, 6, 9, 12
    // (zero-based), so the pattern is neither empty nor full.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = i % 3 == 0 || i < 4;
    for (std::size_t i = 0; i < cells.size(); ++i)
        fx.get<QCheckBox>(QStringLiteral("CheckBox%1_%2").arg(pageNo).arg(i + 1))->setChecked(cells[i]);
    // The last information text must be the program success message; earlier ones from the config
    // write are still in the list.
    fx.run(QStringLiteral("btnWRTDATA%1").arg(pageNo));
    ASSERT_EQ(fx.texts("information").last(),
              QString::fromUtf8("Předvolby byly do Orvake úspěšně zapsány !"));

    // Everything back to the start values, then both reads.
    SwitchPage* page = fx.page(pageNo);
    // Replacing the editors' values with fresh start values and refreshing the controls means any
    // match after the reads can only come from the module, not from what was still shown.
    page->configEditor()->values() = BlockValues(g.config);
    page->configEditor()->refresh();
    page->programEditor()->values() = ProgramValues(g.program);
    page->programEditor()->refresh();
    // Both reads run before any check, so the program read is not judged on a page whose config
    // read failed silently; the error list below must stay empty.
    fx.run(QStringLiteral("btnREADCFG%1").arg(pageNo));
    fx.run(QStringLiteral("btnREADDATA%1").arg(pageNo));
    EXPECT_EQ(fx.texts("error"), QStringList());

    // The same field lists serve both the check after the reads and the one after the restart.
    for (const auto* fields : {&g.config.fields, &program})
        for (const Field& f : *fields) {
            if (!f.hasControl()) continue;
            EXPECT_EQ(shown(fx, f), wanted[f.control]) << f.control;
        }
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(fx.get<QCheckBox>(QStringLiteral("CheckBox%1_%2").arg(pageNo).arg(i + 1))->isChecked(),
                  cells[i])
            << "cell " << i + 1;

    // Both writes stored what they sent; a restart fills the page from there.
    SwitchFixture again(hardwareOf(pageNo));
    // Only the generation's settings file goes into the new fixture's folder; the second window
    // has to fill every control from that file alone.
    QFile::copy(QDir(fx.dir.path()).filePath(qs(g.settingsFile)),
                QDir(again.dir.path()).filePath(qs(g.settingsFile)));
    // The second fixture's module is never written, so the expected values can only come from the
    // copied file.
    again.open();
    for (const auto* fields : {&g.config.fields, &program})
        for (const Field& f : *fields) {
            if (!f.hasControl()) continue;
            EXPECT_EQ(shown(again, f), wanted[f.control]) << "after restart " << f.control;
        }
}

// Empties one required combo at a time, once in the config and once in the program, and expects
// the write to stop with a single warning before anything reaches the module or the settings file.
TEST_P(EveryPage, AnEmptyRequiredComboWarnsAndSendsNothing) {
    const int pageNo = GetParam();
    const SwitchGeneration& g = *switchGeneration(pageNo);
    SwitchFixture fx(hardwareOf(pageNo));
    fx.open();
    // A program that switches no relay, so generation 5 asks nothing before the check.
    fx.get<QPushButton>(QStringLiteral("btnSelectAll%1").arg(pageNo))->click();
    // A snapshot of the whole module memory; the final comparison shows that neither refused write
    // changed a byte.
    const auto before = fx.sim->module().memory();
    const Field* config = nullptr;
    // Keeps the last required field of the config, so the test assumes the config has at least
    // one.
    for (const Field& f : g.config.fields)
        if (f.required) config = &f;
    struct Case {
        const Field& field;
        QString button;
    };
    // The config case uses the required field found above; the program case uses program field 1
    // with the program write button.
    const Case cases[] = {{*config, QStringLiteral("btnWRTCFG%1").arg(pageNo)},
                          {g.program.block.fields[1], QStringLiteral("btnWRTDATA%1").arg(pageNo)}};
    for (const Case& c : cases) {
        // Clearing the recorded boxes before each case lets the count below see only the boxes
        // this write produced.
        fx.prompts.boxes.clear();
        // -1 leaves the combo with no choice, which is what the required-field check refuses.
        userSets(fx, c.field, -1);
        fx.run(c.button);
        EXPECT_EQ(fx.texts("warning"),
                  QStringList{
                      QString::fromUtf8("Neplatné nastavení, chybí volba v některé rozbalovací nabídce !!!")})
            << c.button.toStdString();
        // Exactly one box means the warning was the only prompt; the streamed text names the last
        // box when the count is off.
        EXPECT_EQ(fx.prompts.boxes.size(), 1u) << fx.prompts.boxes.back().text.toStdString();
    }
    EXPECT_EQ(fx.sim->module().memory(), before);
    EXPECT_FALSE(QFile::exists(QDir(fx.dir.path()).filePath(qs(g.settingsFile))));
}

// Saves the grid that an effect produced, scrambles it, opens the file again, and checks the grid,
// the effects placeholder and the window caption; then a failed save and another generation's file
// are checked to leave the editor unchanged.
TEST_P(EveryPage, ASavedProgramFileOpensToTheSameGrid) {
    const int pageNo = GetParam();
    const SwitchGeneration& g = *switchGeneration(pageNo);
    SwitchFixture fx(hardwareOf(pageNo));
    fx.open();
    ProgramEditor* editor = fx.page(pageNo)->programEditor();
    auto* effects = fx.get<QComboBox>(QStringLiteral("cbVolbaRezimu%1").arg(pageNo));
    // Picks the second entry of the generation's effects, so the saved grid is a known non-trivial
    // pattern.
    effects->setCurrentIndex(effects->findText(qs(g.effects()[1].name)));
    emit effects->activated(effects->currentIndex());
    // A copy of the editor values, compared with later states by ==.
    const ProgramValues saved = editor->values();

    const QString name = QDir(fx.dir.path()).filePath(QStringLiteral("lights"));
    // The save dialog answer carries no extension; the page appends the generation's program-file
    // extension, as the next file name shows.
    fx.prompts.files = {name};
    fx.get<QPushButton>(QStringLiteral("btnSaveFile%1").arg(pageNo))->click();
    const QString file = name + qs(g.programFile.extension);
    // The file size is 11 bytes per cell plus 11 more, so a wrong cell count shows up as a wrong
    // size.
    EXPECT_EQ(QFileInfo(file).size(), 11 * (g.programFile.cells + 1));
    EXPECT_TRUE(
        fx.form->windowTitle().endsWith(QStringLiteral(" - [lights%1]").arg(qs(g.programFile.extension))));

    // Reversing the selection changes the grid, which drops the file name from the caption and
    // makes the values differ from the saved ones.
    fx.get<QPushButton>(QStringLiteral("btnReverseSelect%1").arg(pageNo))->click();
    EXPECT_FALSE(fx.form->windowTitle().contains(QStringLiteral(" - [")));
    EXPECT_FALSE(editor->values() == saved);
    fx.prompts.files = {file};
    // Opening the saved file must restore the grid exactly and reset the effects combo to its
    // placeholder.
    fx.get<QPushButton>(QStringLiteral("btnOpenFile%1").arg(pageNo))->click();
    EXPECT_TRUE(editor->values() == saved);
    EXPECT_EQ(effects->currentText(), QString::fromUtf8("Předvolené efekty ..."));
    EXPECT_TRUE(
        fx.form->windowTitle().endsWith(QStringLiteral(" - [lights%1]").arg(qs(g.programFile.extension))));
    for (int c = 1; c <= g.program.cellCount(); ++c)
        EXPECT_EQ(fx.get<QCheckBox>(QStringLiteral("CheckBox%1_%2").arg(pageNo).arg(c))->isChecked(),
                  saved.cell(c));
    EXPECT_TRUE(fx.texts("error").isEmpty());

    // A folder that is not there: the save failure is reported and the caption keeps the old name.
    fx.prompts.files = {QDir(fx.dir.path()).filePath(QStringLiteral("missing/lights"))};
    fx.get<QPushButton>(QStringLiteral("btnSaveFile%1").arg(pageNo))->click();
    EXPECT_EQ(fx.texts("error"), QStringList{QStringLiteral("Soubor se nepodařilo uložit !!!")});
    EXPECT_TRUE(
        fx.form->windowTitle().endsWith(QStringLiteral(" - [lights%1]").arg(qs(g.programFile.extension))));
    fx.prompts.boxes.clear();

    // Another generation's file is refused with the wrong-tag warning and changes nothing.
    const int otherPage = pageNo == 40 ? 30 : 40;
    const SwitchGeneration& other = *switchGeneration(otherPage);
    fx.prompts.files = {QDir(fx.dir.path()).filePath(QStringLiteral("other"))};
    // The save runs on the other page, which appends that page's extension, hence the extension
    // added to the name opened next.
    fx.get<QPushButton>(QStringLiteral("btnSaveFile%1").arg(otherPage))->click();
    fx.prompts.files = {
        QDir(fx.dir.path()).filePath(QStringLiteral("other") + qs(other.programFile.extension))};
    fx.get<QPushButton>(QStringLiteral("btnOpenFile%1").arg(pageNo))->click();
    ASSERT_EQ(fx.texts("warning").size(), 1);
    EXPECT_TRUE(fx.texts("warning")[0].startsWith(QString::fromUtf8("Neplatná verze souboru")));
    // After the refused open the editor still holds the grid that was restored from this page's
    // own file.
    EXPECT_TRUE(editor->values() == saved);
}

INSTANTIATE_TEST_SUITE_P(Switch, EveryPage, ::testing::Values(30, 40, 50));

// Steps the guard through off, on and off so both enabling and disabling of the two voltage fields
// are checked; the texts show the start values of the voltage and the delay.
TEST(Switch4Page, VoltageGuardEnablesTheVoltageFields) {
    SwitchFixture fx("4.1");
    fx.open();
    auto* guard = fx.get<QComboBox>(QStringLiteral("cbVoltageGuard40"));
    for (int on : {0, 1, 0}) {
        guard->setCurrentIndex(on);
        for (const char* name : {"udRcs40", "udAlarmDelay40"})
            EXPECT_EQ(fx.get(QString::fromLatin1(name))->isEnabled(), on == 1) << name << " guard " << on;
    }
    EXPECT_EQ(fx.get<QLineEdit>(QStringLiteral("eVoltage40"))->text(),
              QStringLiteral("Flash ALARM pod 4.5 V"));
    EXPECT_EQ(fx.get<QLineEdit>(QStringLiteral("eAlarmDelay40"))->text(),
              QString::fromUtf8("se zpožděním 0 ms"));
}

// The user choosing a neutral band moves the four threshold bars; setting the value from code only
// redraws the band; the automatic neutral warns and leaves the bars alone.
TEST(Switch4Page, ANeutralBandMovesTheBarsOnlyWhenTheUserPicksIt) {
    SwitchFixture fx("4.1");
    fx.open();
    auto bars = [&] {
        std::vector<int> v;
        for (const char* n : {"tbLeft40_1", "tbRight40_1", "tbLeft40_0", "tbRight40_0"})
            v.push_back(fx.get<QSlider>(QString::fromLatin1(n))->value());
        return v;
    };
    auto* neutral = fx.get<QComboBox>(QStringLiteral("cbNeutral40"));
    // Index 3 yields bars at 1304 and 1704 on both inputs.
    neutral->setCurrentIndex(3);
    EXPECT_EQ(bars(), (std::vector<int>{1304, 1704, 1304, 1704}));
    // Index 1 gives a narrower band, 1472 to 1536, so the bars stop at 1376 and 1632 instead of
    // following it.
    neutral->setCurrentIndex(1); // clamped into the ranges of the bars
    EXPECT_EQ(bars(), (std::vector<int>{1376, 1632, 1376, 1632}));
    auto* band = fx.get<ThresholdTrackBar>(QStringLiteral("tbNeutral40_0"));
    EXPECT_EQ(std::make_pair(band->selectionStart(), band->selectionEnd()), std::make_pair(1472, 1536));
    EXPECT_TRUE(fx.prompts.boxes.empty());

    // From code (a read, the settings file) the band changes and the bars stay.
    ConfigEditor* editor = fx.page(40)->configEditor();
    // Sets the stored value directly, then calls the change handler with false, the path a read or
    // the settings file takes, so no bar moves.
    editor->values().set(sw4::Neutral, 3);
    editor->cbNeutralChange(false);
    EXPECT_EQ(bars(), (std::vector<int>{1376, 1632, 1376, 1632}));
    // Index 3 widens the band by 32 on each side compared with index 1: 1440 to 1568 instead of
    // 1472 to 1536.
    EXPECT_EQ(std::make_pair(band->selectionStart(), band->selectionEnd()), std::make_pair(1440, 1568));

    // The automatic neutral warns, moves nothing and hides no slider only while calibrated.
    neutral->setCurrentIndex(0);
    EXPECT_EQ(fx.texts("warning"), QStringList{QString::fromUtf8(
                                       "POZOR! Automatický neutrál je vhodný pouze pro ovládací prvky, které "
                                       "mají svojí výchozí polohu ve středové poloze.")});
    EXPECT_EQ(bars(), (std::vector<int>{1376, 1632, 1376, 1632}));
    EXPECT_FALSE(fx.get<ThresholdTrackBar>(QStringLiteral("tbLeft40_1"))->sliderVisible());
    EXPECT_EQ(fx.get<QSlider>(QStringLiteral("tbLeft40_1"))->toolTip(),
              QStringLiteral("Nastavení meze kniplu pro stav Zapnuto - 1376us"));
}

// A value of 70 taken over from another module must be cut to 55 when a "4.0" module is written:
// memory 8 holds 55, the text reads 5.5 V, so the stored value counts tenths of a volt.
TEST(Switch4Page, AFourZeroModuleGetsAtMostFivePointFiveVolts) {
    SwitchFixture fx("4.0");
    fx.open();
    // A value taken over from a "4.1" module.
    ConfigEditor* editor = fx.page(40)->configEditor();
    // Enabling the guard first keeps the voltage field in use, so the write includes it.
    editor->values().set(sw4::VoltageGuard, 1);
    editor->values().set(sw4::Voltage, 70);
    editor->refresh();
    fx.run(QStringLiteral("btnWRTCFG40"));
    EXPECT_EQ(fx.memory(8), 55);
    EXPECT_EQ(fx.get<QLineEdit>(QStringLiteral("eVoltage40"))->text(),
              QStringLiteral("Flash ALARM pod 5.5 V"));
    // The spin box's upper limit is 55 on this hardware, so the user cannot type the larger value
    // back in.
    EXPECT_EQ(fx.get<QSpinBox>(QStringLiteral("udRcs40"))->maximum(), 55);
}

// Each case sets the start/stop mode combo and compares all section labels of the page, their
// texts and whether they are enabled; page 40 has four labels and page 30 two.
TEST(Switch4Page, SectionLabelsFollowTheStartStopMode) {
    SwitchFixture fx("4.1");
    fx.open();
    struct Case {
        int page, mode;
        bool enabled;
        QStringList texts;
    };
    // Mode 4 on page 40 pairs the outputs into two sections; mode 3 shows the same pairs but
    // disables the labels; mode 9 enables all four on page 40 but disables page 30's.
    const Case cases[] = {
        {40, 9, true, {"Sekce 1", "Sekce 2", "Sekce 3", "Sekce 4"}},
        {40, 4, true, {"Sekce 1", "Sekce 1", "Sekce 2", "Sekce 2"}},
        {40, 3, false, {"Sekce 1", "Sekce 1", "Sekce 2", "Sekce 2"}},
        {30, 6, true, {"Sekce 1", "Sekce 2"}},
        {30, 9, false, {"Sekce 1", "Sekce 2"}},
    };
    for (const Case& c : cases) {
        fx.get<QComboBox>(QStringLiteral("cbZapVyp%1").arg(c.page))->setCurrentIndex(c.mode);
        const QStringList names = c.page == 40
                                      ? QStringList{"lbSekce12", "lbSekce34", "lbSekce56", "lbSekce78"}
                                      : QStringList{"lbSekce1_30", "lbSekce2_30"};
        QStringList texts;
        for (const QString& n : names) {
            texts << fx.get<QLabel>(n)->text();
            EXPECT_EQ(fx.get<QLabel>(n)->isEnabled(), c.enabled) << c.page << " mode " << c.mode;
        }
        EXPECT_EQ(texts, c.texts) << c.page << " mode " << c.mode;
    }
    // Mode 0 reminds the user of the fail-safe setting it needs.
    fx.prompts.boxes.clear();
    // Cleared boxes let the count show that mode 0 gave exactly one information message.
    fx.get<QComboBox>(QStringLiteral("cbZapVyp40"))->setCurrentIndex(0);
    EXPECT_EQ(fx.texts("information").size(), 1);
}

// On page 30 the single-loop choice stops the preview timer and resets it to step 0; leaving the
// independent sections, by mode or by an effect, clears the choice and restarts the timer.
TEST(Switch3Page, TheSingleLoopStopsThePreviewAndOtherModesRestartIt) {
    SwitchFixture fx("3.1");
    fx.open();
    ProgramEditor* editor = fx.page(30)->programEditor();
    auto* oneLoop = fx.get<QComboBox>(QStringLiteral("cbOneLoop30"));
    // Mode 5 enables the single-loop combo, checked before it is used.
    fx.get<QComboBox>(QStringLiteral("cbZapVyp30"))->setCurrentIndex(5);
    ASSERT_TRUE(oneLoop->isEnabled());
    const int from = editor->preview().step();
    for (int i = 0; i < 7; ++i) editor->TimerTimer();
    // The track bar follows the preview step, which wraps after 20, so seven ticks from step 18
    // end at 5.
    EXPECT_EQ(fx.get<QSlider>(QStringLiteral("TrackBar30"))->value(), (from + 7) % 20);

    oneLoop->setCurrentIndex(1);
    EXPECT_FALSE(editor->previewTimer()->isActive());
    EXPECT_EQ(fx.get<QSlider>(QStringLiteral("TrackBar30"))->value(), 0);
    // A direct tick with the timer stopped stands for a timeout already in the event queue and
    // must not move the step.
    editor->TimerTimer(); // a tick that was already queued moves nothing
    EXPECT_EQ(editor->preview().step(), 0);

    // Mode 2 disables the single loop, sets it back to index 0 and restarts the preview.
    fx.get<QComboBox>(QStringLiteral("cbZapVyp30"))->setCurrentIndex(2);
    EXPECT_FALSE(oneLoop->isEnabled());
    EXPECT_EQ(oneLoop->currentIndex(), 0);
    EXPECT_TRUE(editor->previewTimer()->isActive());

    // An effect that leaves the independent sections does the same: what the combo shows
    // ("Free") is what a write sends.
    fx.get<QComboBox>(QStringLiteral("cbZapVyp30"))->setCurrentIndex(5);
    oneLoop->setCurrentIndex(1);
    auto* effects = fx.get<QComboBox>(QStringLiteral("cbVolbaRezimu30"));
    // Heli switches the mode to 2, so the stored OnOff and OneLoop values must match the combos.
    effects->setCurrentIndex(effects->findText(QStringLiteral("Heli")));
    emit effects->activated(effects->currentIndex());
    EXPECT_EQ(editor->values().fields.get(sw3::OnOff), 2);
    EXPECT_EQ(oneLoop->currentIndex(), 0);
    EXPECT_EQ(editor->values().fields.get(sw3::OneLoop), 0);
    EXPECT_TRUE(editor->previewTimer()->isActive());
}

// Checks that the preview lights only the outputs whose cell is set at the current step, and how
// the brightness mode changes the lamp colours and the panel.
TEST(Switch4Page, ThePreviewLightsTheColumnOfTheStep) {
    SwitchFixture fx("4.1");
    fx.open();
    ProgramEditor* editor = fx.page(40)->programEditor();
    fx.get<QPushButton>(QStringLiteral("btnUnselectAll40"))->click();
    // Cells are numbered step by step, eight outputs each: 8 × 4 + 3 = 35 is output 3 in the fifth
    // step, the one at zero-based step 4.
    fx.get<QCheckBox>(QStringLiteral("CheckBox40_%1").arg(8 * 4 + 3))->setChecked(true); // output 3, step 5
    while (editor->preview().step() != 4) editor->TimerTimer();
    for (int out = 1; out <= 8; ++out)
        EXPECT_EQ(fx.get<LedIndicator>(QStringLiteral("Led40_%1").arg(out))->isOn(), out == 3) << out;
    // The track bar shows the zero-based step.
    EXPECT_EQ(fx.get<QSlider>(QStringLiteral("TrackBar40"))->value(), 4);
    // Counter-running brightness at the step: output 1 at 18 × 5, output 2 at 162 − 90.
    fx.get<QComboBox>(QStringLiteral("cbPWM"))->setCurrentIndex(1);
    editor->TimerTimer();
    EXPECT_EQ(fx.get<LedIndicator>(QStringLiteral("Led40_1"))->litColor(), QColor(72, 72, 255));
    EXPECT_EQ(fx.get<LedIndicator>(QStringLiteral("Led40_2"))->litColor(), QColor(90, 90, 255));
    EXPECT_EQ(fx.get<QWidget>(QStringLiteral("Panel1"))->palette().color(QPalette::Window),
              QColor(222, 222, 222));
    // Mode 4 puts the stick simulator in the middle and enables it.
    fx.get<QComboBox>(QStringLiteral("cbPWM"))->setCurrentIndex(4);
    EXPECT_EQ(fx.get<QSlider>(QStringLiteral("tbSim"))->value(), 80);
    EXPECT_TRUE(fx.get<QSlider>(QStringLiteral("tbSim"))->isEnabled());
    // Mode 0 brings back the plain colour and the white panel.
    fx.get<QComboBox>(QStringLiteral("cbPWM"))->setCurrentIndex(0);
    EXPECT_EQ(fx.get<LedIndicator>(QStringLiteral("Led40_1"))->litColor(), QColor(0, 0, 255));
    EXPECT_EQ(fx.get<QWidget>(QStringLiteral("Panel1"))->palette().color(QPalette::Window),
              QColor(255, 255, 255));
}

// The preview drives the lamps of each page's model view even while the view is hidden; the button
// only shows it, and page 50 has no such button.
TEST(SwitchPages, ThePreviewFeedsTheModelViewThatTheButtonOpens) {
    SwitchFixture fx("4.1");
    fx.open();
    struct Case {
        int page, outputs;
        ModelViewForm* view;
        const char* lampOfOutput1; // a lamp the first output drives
    };
    const Case cases[] = {{40, 8, TView40Form::of(fx.form.get()), "aeroLED1"},
                          {30, 4, TView30Form::of(fx.form.get()), "hhALed13"}};
    for (const Case& c : cases) {
        ASSERT_NE(c.view, nullptr);
        ProgramEditor* editor = fx.page(c.page)->programEditor();
        fx.get<QPushButton>(QStringLiteral("btnUnselectAll%1").arg(c.page))->click();
        // outputs × 6 + 1 is output 1 in step 7, e.g. 8 × 6 + 1 = 49 on page 40 and 4 × 6 + 1 = 25
        // on page 30.
        fx.get<QCheckBox>(QStringLiteral("CheckBox%1_%2").arg(c.page).arg(c.outputs * 6 + 1))
            ->setChecked(true);
        // The lamp is looked up by name inside the view, and the assertion stops the case if that
        // name is absent.
        auto* lamp = c.view->findChild<LedIndicator*>(QString::fromLatin1(c.lampOfOutput1));
        ASSERT_NE(lamp, nullptr) << c.lampOfOutput1;
        // Fed while closed: step 7 lights output 1, the next step darkens it.
        EXPECT_FALSE(c.view->isVisible());
        while (editor->preview().step() != 6) editor->TimerTimer();
        EXPECT_TRUE(lamp->isOn()) << c.page;
        editor->TimerTimer();
        EXPECT_FALSE(lamp->isOn()) << c.page;
        fx.get<QPushButton>(QStringLiteral("btnShowModelView%1").arg(c.page))->click();
        EXPECT_TRUE(c.view->isVisible()) << c.page;
        // Hiding the view again leaves the next case starting from a closed view.
        c.view->hide();
    }
    EXPECT_EQ(fx.form->findChild<QPushButton*>(QStringLiteral("btnShowModelView50")), nullptr);
}

// Choosing an effect fills the grid, the time base and the mode, and clears the file name from the
// caption; the separator chooses nothing, and the select-all button puts the placeholder back as
// the first of 14 entries.
TEST(Switch4Page, AnEffectFillsTheGridAndTheWholeGridButtonsBringThePlaceholderBack) {
    SwitchFixture fx("4.1");
    fx.open();
    ProgramEditor* editor = fx.page(40)->programEditor();
    auto* effects = fx.get<QComboBox>(QStringLiteral("cbVolbaRezimu40"));
    const QString placeholder = QString::fromUtf8("Předvolené efekty ...");
    ASSERT_EQ(effects->currentText(), placeholder);
    // A file name in the caption lets the test see that choosing an effect removes it.
    fx.form->setWindowTitle(fx.form->windowTitle() + QStringLiteral(" - [old.r40]"));

    // Opening the list removes the placeholder; closing it puts the chosen text or the placeholder
    // back.
    editor->cbVolbaRezimuDropDown();
    EXPECT_EQ(effects->findText(placeholder), -1);
    effects->setCurrentIndex(effects->findText(QString::fromUtf8("Maják")));
    emit effects->activated(effects->currentIndex());
    editor->cbVolbaRezimuCloseUp();
    EXPECT_EQ(effects->currentText(), QString::fromUtf8("Maják"));
    // One set cell in every 8-cell step, 20 in all, so the check below covers all 160 cells.
    const std::set<int> beacon = {1,  9,  18,  26,  34,  43,  51,  60,  68,  76,
                                  85, 93, 102, 110, 118, 127, 135, 144, 152, 160};
    for (int c = 1; c <= 160; ++c)
        EXPECT_EQ(fx.get<QCheckBox>(QStringLiteral("CheckBox40_%1").arg(c))->isChecked(),
                  beacon.count(c) == 1)
            << c;
    EXPECT_EQ(fx.get<QSpinBox>(QStringLiteral("udCasovaOsa40"))->value(), 25);
    EXPECT_EQ(fx.get<QComboBox>(QStringLiteral("cbZapVyp40"))->currentIndex(), 2);
    EXPECT_EQ(fx.get<QLabel>(QStringLiteral("lblTime40_4"))->text(),
              QStringLiteral(",---------- 500 ms ---------]"));
    EXPECT_FALSE(fx.form->windowTitle().contains(QStringLiteral(" - [")));

    // The separator chooses nothing; closing the list without a choice shows the placeholder.
    editor->cbVolbaRezimuDropDown();
    // The separator is selected and activated like an effect, yet the grid keeps the beacon, as
    // cell 1 shows.
    effects->setCurrentIndex(effects->findText(QStringLiteral("-")));
    emit effects->activated(effects->currentIndex());
    editor->cbVolbaRezimuCloseUp();
    EXPECT_EQ(effects->currentText(), placeholder);
    EXPECT_TRUE(fx.get<QCheckBox>(QStringLiteral("CheckBox40_1"))->isChecked());

    // Filling the whole grid re-inserts the placeholder at index 0.
    fx.get<QPushButton>(QStringLiteral("btnSelectAll40"))->click();
    EXPECT_EQ(effects->currentText(), placeholder);
    EXPECT_EQ(effects->findText(placeholder), 0);
    EXPECT_EQ(effects->count(), 14);
    EXPECT_TRUE(fx.get<QCheckBox>(QStringLiteral("CheckBox40_2"))->isChecked());
}

// A program that switches the relay too often asks a question; without a queued answer it counts
// as No and neither the module nor the settings file changes; with Yes the program is written.
TEST(Switch5Page, ARelayQuestionAnsweredNoSendsNothing) {
    SwitchFixture fx("5.0");
    fx.open();
    fx.get<QPushButton>(QStringLiteral("btnUnselectAll50"))->click();
    fx.get<QCheckBox>(QStringLiteral("CheckBox50_1"))->setChecked(true); // output 1 for one step of 100 ms
    const auto before = fx.sim->module().memory();
    fx.prompts.boxes.clear();
    // prompts.answers is empty here, so the question is answered No.
    fx.run(QStringLiteral("btnWRTDATA50"));
    ASSERT_EQ(fx.prompts.boxes.size(), 1u);
    EXPECT_EQ(fx.prompts.boxes[0].kind, QStringLiteral("question"));
    EXPECT_TRUE(
        fx.prompts.boxes[0].text.startsWith(QString::fromUtf8("Příliš vysoká rychlost přepínání Relé !!!")));
    EXPECT_EQ(fx.sim->module().memory(), before);
    EXPECT_FALSE(QFile::exists(QDir(fx.dir.path()).filePath(QStringLiteral("orvak_v50.ini"))));

    fx.prompts.answers = {true};
    fx.run(QStringLiteral("btnWRTDATA50"));
    // The single checked cell now sits in module memory at address 48.
    EXPECT_EQ(fx.memory(48), 1);
    EXPECT_TRUE(QFile::exists(QDir(fx.dir.path()).filePath(QStringLiteral("orvak_v50.ini"))));
}

// The fail-safe state combo is enabled before any handshake, and after a config read only when the
// firmware is 2.2; fail-safe index 2 disables it in both cases.
TEST(Switch5Page, FailSafeStateNeedsFirmwareTwoPointTwoAfterAHandshake) {
    struct Case {
        const char* firmware;
        bool enabled;
    };
    for (const Case& c : {Case{"2.1", false}, Case{"2.2", true}}) {
        SwitchFixture fx("5.0", c.firmware);
        fx.open();
        auto* state = fx.get<QComboBox>(QStringLiteral("cbFailSafeState50"));
        fx.get<QComboBox>(QStringLiteral("cbFailSafe50"))->setCurrentIndex(1);
        // Before the first read the page does not know the firmware, so the state combo is
        // enabled.
        EXPECT_TRUE(state->isEnabled()); // no handshake yet
        fx.run(QStringLiteral("btnREADCFG50"));
        EXPECT_EQ(state->isEnabled(), c.enabled) << c.firmware;
        fx.get<QComboBox>(QStringLiteral("cbFailSafe50"))->setCurrentIndex(2);
        EXPECT_FALSE(state->isEnabled()) << c.firmware;
    }
}

// With a CRC error and a bad checksum injected, a failed write leaves no settings file and a
// failed read leaves the combo at the user's choice.
TEST(Switch4Page, AFailedWriteKeepsTheSettingsFileAndAFailedReadTheControls) {
    SwitchFixture fx("4.1");
    addFault(fx.config.faults, "crc-error");
    addFault(fx.config.faults, "bad-checksum");
    // The simulator is rebuilt after the faults are added and before open, so the faults take
    // effect.
    fx.sim = std::make_unique<SimDriver>(fx.clock, fx.config);
    fx.open();
    fx.get<QComboBox>(QStringLiteral("cbProg40"))->setCurrentIndex(2);
    fx.run(QStringLiteral("btnWRTCFG40"));
    EXPECT_EQ(fx.texts("error").size(), 1);
    EXPECT_FALSE(QFile::exists(QDir(fx.dir.path()).filePath(QStringLiteral("orvak_v40.ini"))));
    fx.run(QStringLiteral("btnREADCFG40"));
    EXPECT_EQ(fx.texts("error").size(), 2);
    EXPECT_EQ(fx.get<QComboBox>(QStringLiteral("cbProg40"))->currentIndex(), 2);
}

// The default button asks first; No keeps everything, Yes resets the config to its start values,
// moves input 1's bar, leaves input 2's bar and reports that a write is still needed.
TEST(Switch4Page, DefaultAsksThenSetsTheDefaultColumnAndKeepsInputTwo) {
    SwitchFixture fx("4.1");
    fx.open();
    fx.get<QSlider>(QStringLiteral("tbLeft40_0"))->setValue(1000);
    fx.get<QComboBox>(QStringLiteral("cbInicializace40"))->setCurrentIndex(3);
    // prompts.answers is empty here, so the question is answered No.
    fx.page(40)->btnDefaultClick(); // answered No
    EXPECT_EQ(fx.get<QComboBox>(QStringLiteral("cbInicializace40"))->currentIndex(), 3);
    fx.prompts.answers = {true};
    fx.page(40)->btnDefaultClick();
    EXPECT_EQ(fx.get<QComboBox>(QStringLiteral("cbInicializace40"))->currentIndex(), 0);
    EXPECT_EQ(fx.get<QComboBox>(QStringLiteral("cbVarovneSmerovkyTime40"))->currentIndex(), 1);
    // 1136 is the start value of input 1's left bar, while input 0 keeps the 1000 set at the
    // beginning.
    EXPECT_EQ(fx.get<QSlider>(QStringLiteral("tbLeft40_1"))->value(), 1136);
    EXPECT_EQ(fx.get<QSlider>(QStringLiteral("tbLeft40_0"))->value(), 1000);
    EXPECT_EQ(fx.texts("information"),
              QStringList{QString::fromUtf8("Nastavení bylo uvedeno do výchozích hodnot. "
                                            "Nyní je potřeba konfiguraci zapsat do Orvake.")});
}

} // namespace
} // namespace tx::test

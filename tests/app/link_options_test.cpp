#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "app/module_page.h"
#include "core/settings/ini_file.h"
#include "sim_form_fixture.h"

namespace tx::test {
namespace {

// The timing the window shows, stores and hands to the transport, read in one go.
struct TimingState {
    bool boxChecked, boxEnabled, labelShown;
    int stored; // [Link] CompatTiming of txconfig.ini; -1 when the file or key is missing
    bool transport;
};

TimingState timingState(SimFormFixture& fx) {
    auto* box = fx.get<QCheckBox>("chbCompatTiming");
    auto* label = fx.get<QLabel>("lblCompatTiming");
    const IniFile ini = IniFile::load(QDir(fx.dir.path()).filePath("txconfig.ini").toStdString());
    // The transport takes the choice when the next cable job starts: run one.
    fx.form->page(40)->autodetectButton()->click();
    EXPECT_TRUE(waitFor([&] { return !fx.form->runner().busy(); }));
    return {box->isChecked(), box->isEnabled(), !label->isHidden(), ini.readInt("Link", "CompatTiming", -1),
            fx.form->transport().compatTiming()};
}

void expectState(SimFormFixture& fx, TimingState want) {
    const TimingState got = timingState(fx);
    EXPECT_EQ(got.boxChecked, want.boxChecked);
    EXPECT_EQ(got.boxEnabled, want.boxEnabled);
    EXPECT_EQ(got.labelShown, want.labelShown);
    EXPECT_EQ(got.stored, want.stored);
    EXPECT_EQ(got.transport, want.transport);
}

TEST(CompatTiming, CheckBoxIsStoredAppliedAndReadBackAfterRestart) {
    SimFormFixture fx("4.1");
    fx.open();
    EXPECT_EQ(fx.get<QCheckBox>("chbCompatTiming")->text(),
              "Původní časování komunikace (pomalejší, pro problematické kabely)");
    EXPECT_EQ(fx.get<QLabel>("lblCompatTiming")->text(), "Původní časování komunikace");
    {
        SCOPED_TRACE("first start");
        expectState(fx, {false, true, false, -1, false});
    }
    fx.get<QCheckBox>("chbCompatTiming")->click();
    {
        SCOPED_TRACE("checked");
        expectState(fx, {true, true, true, 1, true});
    }
    fx.open();
    {
        SCOPED_TRACE("restarted");
        expectState(fx, {true, true, true, 1, true});
    }
    fx.get<QCheckBox>("chbCompatTiming")->click();
    {
        SCOPED_TRACE("unchecked");
        expectState(fx, {false, true, false, 0, false});
    }
    // The configurator's choice never lands in a module's settings file.
    EXPECT_EQ(QDir(fx.dir.path()).entryList(QDir::Files), QStringList{"txconfig.ini"});
    EXPECT_TRUE(fx.texts("error").isEmpty());
}

TEST(CompatTiming, CommandLineFlagHoldsForTheRunWithoutTouchingTheStoredChoice) {
    SimFormFixture fx("4.1");
    fx.startWith = [](MainFormContext& c) { c.options.compatTiming = true; };
    fx.open();
    expectState(fx, {true, false, true, -1, true});
    // The next start without the flag goes back to the stored (default) timing.
    fx.startWith = {};
    fx.open();
    expectState(fx, {false, true, false, -1, false});
}

TEST(CompatTiming, UnwritableSettingsFileIsReportedAndTheChoiceHoldsForTheRun) {
    SimFormFixture fx("4.1");
    // A folder in the file's place: the rename over it fails.
    ASSERT_TRUE(QDir(fx.dir.path()).mkdir("txconfig.ini"));
    fx.open();
    fx.get<QCheckBox>("chbCompatTiming")->click();
    const QStringList errors = fx.texts("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("txconfig.ini")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("nepodařilo uložit")) << errors[0].toStdString();
    EXPECT_TRUE(QFileInfo(QDir(fx.dir.path()).filePath("txconfig.ini")).isDir());
    const TimingState s = timingState(fx);
    EXPECT_TRUE(s.labelShown);
    EXPECT_TRUE(s.transport);
}

} // namespace
} // namespace tx::test

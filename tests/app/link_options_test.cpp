/*
 * Checks the compatibility-timing option end to end on a window over a simulated 4.1 module.
 * timingState reads, in one go, the checkbox, its label, the [Link] CompatTiming key in
 * txconfig.ini and the transport's flag. The transport picks up the choice only when a cable job
 * starts, so it runs one autodetect job before reading. Further tests cover a command-line
 * override that is never stored, a settings path that cannot be written, and the trace log: one
 * line per exchange, and an unopenable path makes the program exit with code 2 before the window
 * opens.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "app/module_page.h"
#include "core/link/trace_log.h"
#include "core/settings/ini_file.h"
#include "sim_form_fixture.h"

namespace tx::test {
namespace {

// The timing the window shows, stores and hands to the transport, read in one go.
struct TimingState {
    // labelShown is the inverse of the label's hidden flag, so it is true whenever the label is
    // not hidden.
    bool boxChecked, boxEnabled, labelShown;
    int stored; // [Link] CompatTiming of txconfig.ini; -1 when the file or key is missing
    // The flag as the transport holds it after the autodetect job has run.
    bool transport;
};

TimingState timingState(SimFormFixture& fx) {
    auto* box = fx.get<QCheckBox>("chbCompatTiming");
    auto* label = fx.get<QLabel>("lblCompatTiming");
    // The ini file is read before the job runs, so stored shows what the window wrote when the
    // choice changed, not anything the job writes.
    const IniFile ini = IniFile::load(QDir(fx.dir.path()).filePath("txconfig.ini").toStdString());
    // The transport takes the choice when the next cable job starts: run one.
    fx.form->page(40)->autodetectButton()->click();
    // A timeout is recorded as a failure, but the state is still read and returned.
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
        // Before any click the box is unchecked and enabled, the label is hidden, the key is
        // absent (-1) and the transport is off.
        expectState(fx, {false, true, false, -1, false});
    }
    fx.get<QCheckBox>("chbCompatTiming")->click();
    {
        SCOPED_TRACE("checked");
        // Checking the box writes CompatTiming=1 at once, shows the label and turns on the
        // transport.
        expectState(fx, {true, true, true, 1, true});
    }
    // Opening the form again reads the choice back from txconfig.ini, which is why the state
    // matches the checked state above.
    fx.open();
    {
        SCOPED_TRACE("restarted");
        expectState(fx, {true, true, true, 1, true});
    }
    fx.get<QCheckBox>("chbCompatTiming")->click();
    {
        SCOPED_TRACE("unchecked");
        // Unchecking writes 0 rather than removing the key, so stored is 0 here, not -1.
        expectState(fx, {false, true, false, 0, false});
    }
    // The configurator's choice never lands in a module's settings file.
    EXPECT_EQ(QDir(fx.dir.path()).entryList(QDir::Files), QStringList{"txconfig.ini"});
    EXPECT_TRUE(fx.texts("error").isEmpty());
}

TEST(CompatTiming, CommandLineFlagHoldsForTheRunWithoutTouchingTheStoredChoice) {
    SimFormFixture fx("4.1");
    // startWith changes the context before the window is built; the flag checks and disables the
    // box, turns on the transport and writes nothing (stored stays -1).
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
    // Exactly one error box appears, and it must name the file and say that saving failed.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("txconfig.ini")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("nepodařilo uložit")) << errors[0].toStdString();
    EXPECT_TRUE(QFileInfo(QDir(fx.dir.path()).filePath("txconfig.ini")).isDir());
    // Even though it was not saved, the choice still holds for this run: the label is shown and
    // the transport is on.
    const TimingState s = timingState(fx);
    EXPECT_TRUE(s.labelShown);
    EXPECT_TRUE(s.transport);
}

QStringList traceLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // A missing file yields an empty list, so the count taken before the job starts at 0;
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

TEST(Trace, EveryExchangeOfAnOperationIsAppended) {
    QTemporaryDir traceDir;
    const QString path = traceDir.filePath("link.log");
    TraceLog trace(path.toStdString());
    ASSERT_TRUE(trace.ok());
    SimFormFixture fx("4.1");
    fx.startWith = [&](MainFormContext& c) { c.trace = &trace; };
    fx.open();
    // Counting the lines first means only the lines added by the autodetect job are checked, not
    // lines written while the window opened.
    const qsizetype before = traceLines(path).size();
    fx.form->page(40)->autodetectButton()->click();
    ASSERT_TRUE(waitFor([&] { return !fx.form->runner().busy(); }));

    const QStringList added = traceLines(path).mid(before);
    ASSERT_FALSE(added.isEmpty());
    // Both directions show, and each line is "date time.ms kind …".
    static const QRegularExpression line(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} ([<>x#]) )");
    QSet<QString> kinds;
    for (const QString& l : added) {
        const auto m = line.match(l);
        ASSERT_TRUE(m.hasMatch()) << l.toStdString();
        kinds.insert(m.captured(1));
    }
    EXPECT_TRUE(kinds.contains(">"));
    EXPECT_TRUE(kinds.contains("<"));
}

TEST(Trace, FileThatCannotBeOpenedStopsTheProgramBeforeTheWindow) {
    QTemporaryDir dir;
    // The folder in this path does not exist, so the trace file cannot be created.
    const QString path = dir.filePath("no-such-folder/link.log");
    QProcess txconfig;
    // TXCONFIG_BINARY is a macro holding the program's path; the real program runs as a separate
    // process so that its exit code and standard error can be checked.
    txconfig.start(QStringLiteral(TXCONFIG_BINARY), {"--simulate", "--trace", path});
    ASSERT_TRUE(txconfig.waitForStarted()) << txconfig.errorString().toStdString();
    // Ten seconds is only a bound against a hang, since the program is expected to stop before it
    // shows a window.
    ASSERT_TRUE(txconfig.waitForFinished(10000));
    EXPECT_EQ(txconfig.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(txconfig.exitCode(), 2);
    const QString err = QString::fromUtf8(txconfig.readAllStandardError());
    EXPECT_TRUE(err.contains(path)) << err.toStdString();
    EXPECT_TRUE(err.contains("--trace")) << err.toStdString();
}

} // namespace
} // namespace tx::test

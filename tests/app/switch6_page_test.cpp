/*
 * Tests Switch6Page on a SwitchFixture for hardware "6.0", opened on page 60. The tests cover the
 * write-then-read round trip and its survival across a restart, the order of the cable labels, a
 * refused write, which controls are enabled and visible, defaults, and the table files. expertName
 * and basicName turn a row or output plus a column into the object name of that field's control
 * through the switch6 tables. userSets and shown set and read controls by that name.
 * fx.texts(kind) collects the messages shown, and fx.prompts scripts the answers to questions and
 * the file names given to dialogs.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "app/led_indicator.h"
#include "app/switch6/switch6_basic_editor.h"
#include "app/switch6/switch6_config_editor.h"
#include "app/switch6/switch6_expert_editor.h"
#include "app/switch6_page.h"
#include "core/modules/switch6/switch6_tables.h"
#include "switch_fixture.h"

namespace tx::test {
namespace {

// The controls of a row, by the field's control name.
QString expertName(int row, ExpertColumn c) {
    // expertField gives an index into the expert table's fields. The index is cast to std::size_t
    // for the subscript and is not range-checked here.
    return controlName(switch6ExpertTable().fields[static_cast<std::size_t>(expertField(row, c))]);
}
QString basicName(int output, BasicColumn c) {
    return controlName(switch6BasicTable().fields[static_cast<std::size_t>(basicField(output, c))]);
}

// Passes the "6.0" hardware version to the base fixture. page6 returns page 60 with its
// Switch6Page type.
struct Switch6Fixture : SwitchFixture {
    Switch6Fixture() : SwitchFixture("6.0") {}
    Switch6Page* page6() { return page<Switch6Page>(60); }
};

// What the user changes on the three sub-pages: every configuration control away from its start,
// BASIC outputs 1 and 6, EXPERT rows 1 (to output 7) and 5 (brought into use).
std::map<QString, int> userEdits(Switch6Fixture& fx) {
    // Applies each edit and returns a map from control name to the value that has to be shown
    // after the round trip.
    std::map<QString, int> wanted;
    for (const Field& f : kSwitch6Config.fields)
        if (f.hasControl()) {
            // The global limit and hysteresis travel in their wire steps; iBus keeps channels 1..14.
            wanted[controlName(f)] = f.wire == Wire::OneBased ? 9 : f.wire == Wire::Flag ? 1 : otherValue(f);
            userSets(fx, f, wanted[controlName(f)]);
        }
    // A later set with the same name would overwrite the earlier entry, so each control keeps only
    // its last wanted value.
    auto set = [&](const QString& name, int value) {
        wanted[name] = value;
        userSets(fx, name, value);
    };
    set(basicName(1, BasicColumn::Channel), 12);
    set(basicName(1, BasicColumn::PwmOrFlash), 1);
    set(basicName(6, BasicColumn::Limit), 1990);
    set(basicName(6, BasicColumn::PwmOrFlash), 7);
    set(expertName(1, ExpertColumn::Output), 6);
    set(expertName(1, ExpertColumn::Pwm), 2);
    set(expertName(1, ExpertColumn::To), 2050);
    set(expertName(5, ExpertColumn::Enabled), 1);
    set(expertName(5, ExpertColumn::Interval), 9);
    set(expertName(5, ExpertColumn::Pwm), 3);
    return wanted;
}

// Each of the three write buttons has to report its own success message. memory(96) shows that
// EXPERT row 1, set to index 6, is sent as 7.
TEST(Switch6Page, WriteThenReadRestoresTheControlsAndARestartToo) {
    Switch6Fixture fx;
    fx.open();
    const std::map<QString, int> wanted = userEdits(fx);
    for (const char* b : {"btnWRTCFG60", "btnWRTDATA60", "btnWRTEXP_60"}) fx.run(QString::fromLatin1(b));
    EXPECT_EQ(fx.texts("information"),
              QStringList(3, QString::fromUtf8("Konfigurace byla úspěšně zapsána !")));
    EXPECT_EQ(fx.memory(96), 7); // row 1 sent for output 7

    Switch6Page* page = fx.page6();
    // The three editors are reset to fresh BlockValues and refreshed before reading. That way the
    // read has to bring the edits back, because the controls no longer show them.
    page->configEditor()->values() = BlockValues(kSwitch6Config);
    page->basicEditor()->values() = BlockValues(switch6BasicTable());
    page->expertEditor()->values() = BlockValues(switch6ExpertTable());
    for (Switch6Editor* e :
         {static_cast<Switch6Editor*>(page->configEditor()), static_cast<Switch6Editor*>(page->basicEditor()),
          static_cast<Switch6Editor*>(page->expertEditor())})
        e->refresh();
    for (const char* b : {"btnREADCFG60", "btnREADDATA60", "btnREADEXP_60"}) fx.run(QString::fromLatin1(b));
    EXPECT_EQ(fx.texts("error"), QStringList());
    for (const auto& [name, value] : wanted) EXPECT_EQ(shown(fx, name), value) << name.toStdString();

    // A second fixture gets a copy of the first one's orvak_v60.ini, so opening it has to show
    // every wanted value from that file alone.
    Switch6Fixture again;
    QFile::copy(QDir(fx.dir.path()).filePath("orvak_v60.ini"),
                QDir(again.dir.path()).filePath("orvak_v60.ini"));
    again.open();
    for (const auto& [name, value] : wanted)
        EXPECT_EQ(shown(again, name), value) << "after restart " << name.toStdString();
}

TEST(Switch6Page, CableFieldsCarryTheirLabelsInOrder) {
    Switch6Fixture fx;
    fx.open();
    const std::pair<const char*, const char*> rows[] = {
        {"ftName60", "Název:"},     {"ftSN60", "Sériové č.:"}, {"ftFW60", "Verze:"},
        {"ftType60", "Typ chipu:"}, {"ftDrv60", "Driver:"},    {"ftLbr60", "Library:"}};
    // Each field has to sit in a QFormLayout on its parent, have the expected label, and be at row
    // i, so the order is checked as well.
    for (int i = 0; i < 6; ++i) {
        QWidget* field = fx.get(QString::fromLatin1(rows[i].first));
        ASSERT_NE(field, nullptr);
        auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
        ASSERT_NE(form, nullptr);
        auto* label = qobject_cast<QLabel*>(form->labelForField(field));
        ASSERT_NE(label, nullptr) << rows[i].first;
        EXPECT_EQ(label->text(), QString::fromUtf8(rows[i].second));
        // row starts at -1, so a field missing from the form leaves -1 and fails the comparison
        // with i.
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(field, &row, &role);
        EXPECT_EQ(row, i) << rows[i].first;
    }
}

// Index -1 leaves cbInicBlik60 with no choice. The write is refused with exactly one message box,
// the module memory is unchanged, and no ini file is created.
TEST(Switch6Page, ARefusedWriteSendsNothing) {
    Switch6Fixture fx;
    fx.open();
    const auto before = fx.sim->module().memory();
    userSets(fx, QStringLiteral("cbInicBlik60"), -1);
    fx.run(QStringLiteral("btnWRTCFG60"));
    EXPECT_EQ(fx.texts("warning"), QStringList{QString::fromUtf8(
                                       "Neplatné nastavení, chybí volba v některé rozbalovací nabídce !!!")});
    EXPECT_EQ(fx.prompts.boxes.size(), 1u);
    EXPECT_EQ(fx.sim->module().memory(), before);
    EXPECT_FALSE(QFile::exists(QDir(fx.dir.path()).filePath("orvak_v60.ini")));
}

// Tab 1 or tab 2 is shown depending on cbSelectTypeOfConfig60.
TEST(Switch6Page, RulesOnScreen) {
    Switch6Fixture fx;
    fx.open();
    QTabWidget* tabs = fx.page6()->settingsTabs();
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_FALSE(tabs->isTabVisible(2));
    userSets(fx, QStringLiteral("cbSelectTypeOfConfig60"), 1);
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_TRUE(tabs->isTabVisible(2));

    // Running the loop with 1 and then 0 checks that enabling follows the switch both on and off.
    // The global hysteresis stays enabled in both cases.
    for (int on : {1, 0}) {
        userSets(fx, QStringLiteral("cbVoltageGuard60"), on);
        EXPECT_EQ(fx.get(QStringLiteral("udRcs60"))->isEnabled(), on == 1);
        EXPECT_EQ(fx.get(QStringLiteral("udAlarmDelay60"))->isEnabled(), on == 1);
        userSets(fx, QStringLiteral("chbGlobal_on_60"), on);
        EXPECT_EQ(fx.get(QStringLiteral("cbGlobal_on_channel_60"))->isEnabled(), on == 1);
        EXPECT_TRUE(fx.get(QStringLiteral("udGlobalHystereze_60"))->isEnabled());
    }
    // These texts are checked after the loop has turned both switches off.
    EXPECT_EQ(fx.get<QLineEdit>(QStringLiteral("eVoltage60"))->text(),
              QStringLiteral("Flash ALARM pod 4.5 V"));
    EXPECT_EQ(fx.get<QLineEdit>(QStringLiteral("eGlobal_SwitchLimit_60"))->text(), QStringLiteral("1750 us"));

    // iBus: channel 15 warns and the choice stays; sBus accepts it silently, and so do values set
    // from code.
    userSets(fx, basicName(2, BasicColumn::Channel), 14);
    // The warning appears once, and the control still shows 14, the chosen entry.
    EXPECT_EQ(fx.texts("warning"),
              QStringList{QString::fromUtf8("Pro iBUS protokol nelze tento kanál vybrat !!!")});
    EXPECT_EQ(shown(fx, basicName(2, BasicColumn::Channel)), 14);
    // The sBus warning label is hidden under protocol 0 and shown after switching to protocol 1.
    EXPECT_TRUE(fx.get(QStringLiteral("lblSbusWarning1_60"))->isHidden());
    userSets(fx, QStringLiteral("cbSelectProtocol60"), 1);
    EXPECT_FALSE(fx.get(QStringLiteral("lblSbusWarning1_60"))->isHidden());
    userSets(fx, expertName(3, ExpertColumn::Channel), 15);
    // Under sBus the expert row's channel 15 adds no second warning.
    EXPECT_EQ(fx.texts("warning").size(), 1);
    userSets(fx, QStringLiteral("cbSelectProtocol60"), 0);
    // Calling the change handler from code with protocol 0 again adds no warning.
    fx.page6()->basicEditor()->cbVolbaRezimu60Change(3);
    EXPECT_EQ(fx.texts("warning").size(), 1);

    // BASIC: PWM "Ano" greys the output's sign and limit and turns its lamp light blue.
    userSets(fx, basicName(1, BasicColumn::PwmOrFlash), 1);
    EXPECT_FALSE(fx.get(basicName(1, BasicColumn::Sign))->isEnabled());
    EXPECT_FALSE(fx.get(basicName(1, BasicColumn::Limit))->isEnabled());
    // The lit colour of output 1's lamp is checked exactly: RGB 96, 96, 255.
    EXPECT_EQ(fx.page6()->basicEditor()->led(1)->litColor(), QColor(96, 96, 255));
    userSets(fx, basicName(4, BasicColumn::PwmOrFlash), 5);
    // Choosing index 5 for output 4 makes its lamp blink with an interval of 500.
    EXPECT_EQ(fx.page6()->basicEditor()->led(4)->blinkInterval(), 500);

    // EXPERT: a row switched to another kind of output gets the other list.
    auto* pwm = fx.get<QComboBox>(expertName(10, ExpertColumn::Pwm)); // output 4
    userSets(fx, expertName(10, ExpertColumn::Pwm), 2);
    // Pwm index 2 gives a list of 3 entries. Switching the output to index 5 shows "ON/OFF", and
    // switching to index 1 gives a list of 11 entries with "100 %" chosen.
    EXPECT_EQ(pwm->count(), 3);
    userSets(fx, expertName(10, ExpertColumn::Output), 5);
    EXPECT_EQ(pwm->currentText(), QStringLiteral("ON/OFF"));
    userSets(fx, expertName(10, ExpertColumn::Output), 1);
    EXPECT_EQ(pwm->count(), 11);
    EXPECT_EQ(pwm->currentText(), QStringLiteral("100 %"));
    // The row's Pwm and Interval controls are enabled only while the row is in use. Interval is
    // greyed again when Pwm is set to index 0.
    EXPECT_FALSE(pwm->isEnabled()); // row 10 not in use
    userSets(fx, expertName(10, ExpertColumn::Enabled), 1);
    EXPECT_TRUE(pwm->isEnabled());
    EXPECT_TRUE(fx.get(expertName(10, ExpertColumn::Interval))->isEnabled());
    userSets(fx, expertName(10, ExpertColumn::Pwm), 0);
    EXPECT_FALSE(fx.get(expertName(10, ExpertColumn::Interval))->isEnabled());
}

TEST(Switch6Page, DefaultsAskFirstAndKeepTheTypeAndTheGlobalSwitch) {
    Switch6Fixture fx;
    fx.open();
    for (const char* name : {"cbSelectProtocol60", "cbSelectTypeOfConfig60", "chbGlobal_on_60"})
        userSets(fx, QString::fromLatin1(name), 1);
    userSets(fx, QStringLiteral("udRcs60"), 60);
    // The first question is answered no and the second yes, so the first default click keeps
    // udRcs60 at 60. The second click resets the values, sets the protocol back to 0 and hides the
    // sBus label, but the config type and the global switch stay at 1. Two questions and one
    // information message are expected.
    fx.prompts.answers = {false, true};
    fx.page6()->btnDefault60Click();
    EXPECT_EQ(shown(fx, QStringLiteral("udRcs60")), 60);
    fx.page6()->btnDefault60Click();
    EXPECT_EQ(fx.get<QLineEdit>(QStringLiteral("eVoltage60"))->text(),
              QStringLiteral("Flash ALARM pod 4.5 V"));
    EXPECT_EQ(shown(fx, QStringLiteral("cbSelectProtocol60")), 0);
    EXPECT_TRUE(fx.get(QStringLiteral("lblSbusWarning1_60"))->isHidden());
    EXPECT_EQ(shown(fx, QStringLiteral("cbSelectTypeOfConfig60")), 1);
    EXPECT_EQ(shown(fx, QStringLiteral("chbGlobal_on_60")), 1);
    EXPECT_EQ(fx.texts("question").size(), 2);
    EXPECT_EQ(
        fx.texts("information"),
        QStringList{QString::fromUtf8(
            "Nastavení bylo uvedeno do výchozích hodnot. Nyní je potřeba konfiguraci zapsat do Orvake.")});
}

TEST(Switch6Page, TableFilesSaveAndOpen) {
    Switch6Fixture fx;
    fx.open();
    userSets(fx, QStringLiteral("cbSelectTypeOfConfig60"), 1);
    userSets(fx, expertName(12, ExpertColumn::Enabled), 1);
    userSets(fx, expertName(12, ExpertColumn::From), 1000);
    const BlockValues saved = fx.page6()->expertEditor()->values();
    const QString name = QDir(fx.dir.path()).filePath(QStringLiteral("rules"));
    // prompts.files supplies the file name to the save dialog. The saved file gets ".r6e"
    // appended, is 676 bytes long, and its name appears at the end of the window title.
    fx.prompts.files = {name};
    fx.get<QPushButton>(QStringLiteral("btnSaveExpertFile60"))->click();
    EXPECT_EQ(QFileInfo(name + ".r6e").size(), 676);
    EXPECT_TRUE(fx.form->windowTitle().endsWith(QStringLiteral(" - [rules.r6e]")));

    // Changing the edits and the type after saving makes the open show what it restores. Opening
    // brings back the EXPERT values equal to the saved ones but keeps config type 0, so tab 1
    // stays visible.
    userSets(fx, expertName(12, ExpertColumn::Enabled), 0);
    userSets(fx, expertName(1, ExpertColumn::Output), 4);
    userSets(fx, QStringLiteral("cbSelectTypeOfConfig60"), 0);
    fx.prompts.files = {name + ".r6e"};
    fx.get<QPushButton>(QStringLiteral("btnOpenExpertFile60"))->click();
    EXPECT_TRUE(fx.page6()->expertEditor()->values() == saved);
    EXPECT_TRUE(fx.get<QCheckBox>(expertName(12, ExpertColumn::Enabled))->isChecked());
    EXPECT_EQ(shown(fx, QStringLiteral("cbSelectTypeOfConfig60")), 0); // the type stays
    EXPECT_TRUE(fx.page6()->settingsTabs()->isTabVisible(1));

    // A BASIC file is refused by the EXPERT button with the version-less size message.
    fx.prompts.files = {name + ".r6b"};
    // A BASIC table is saved under the same base name with ".r6b". The EXPERT open button refuses
    // it with an error naming the file, and the EXPERT values stay as saved.
    fx.get<QPushButton>(QStringLiteral("btnSaveBasicFile60"))->click();
    fx.prompts.files = {name + ".r6b"};
    fx.get<QPushButton>(QStringLiteral("btnOpenExpertFile60"))->click();
    EXPECT_EQ(fx.texts("error"),
              QStringList{QString::fromUtf8("Otevíraný soubor \"rules.r6b\" neobsahuje platná data !!!")});
    EXPECT_TRUE(fx.page6()->expertEditor()->values() == saved);
}

} // namespace
} // namespace tx::test

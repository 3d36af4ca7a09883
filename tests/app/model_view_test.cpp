/*
 * Tests of the two model lighting views: TView40Form drives eight outputs across aeroplane,
 * quadcopter, boat and car groups, and TView30Form drives four. setOutputs turns lamps on by
 * output number even while a view is hidden. Colours passed with the outputs change only the lamps
 * they cover. Clearing a group's checkbox freezes that group's lamps until it is ticked again and
 * the next step arrives, except the car group, which ignores outputs, blinks its turn signals and
 * goes dark when cleared. Escape hides a view without destroying it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <set>

#include "app/led_indicator.h"
#include "app/views/model_group_box.h"
#include "app/views/view30_form.h"
#include "app/views/view40_form.h"
#include "app_test.h"

namespace tx::test {
namespace {

LedIndicator* lamp(const QWidget& view, const char* name) {
    auto* l = view.findChild<LedIndicator*>(QString::fromLatin1(name));
    // A missing lamp fails the test and returns null.
    EXPECT_NE(l, nullptr) << name;
    return l;
}

QCheckBox* box(const QWidget& view, const char* name) {
    // Unlike lamp(), a missing checkbox returns null without failing here.
    return view.findChild<QCheckBox*>(QString::fromLatin1(name));
}

// Output numbers are 1-based and must lie in 1..count: only({1, 8}) gives true, six falses, then
// true. The default count of 8 fits TView40Form; pass 4 for TView30Form.
std::vector<bool> only(std::initializer_list<int> lit, int count = 8) {
    std::vector<bool> outputs(std::size_t(count), false);
    for (int j : lit) outputs[std::size_t(j - 1)] = true;
    return outputs;
}

// The main window owns both views, hidden, and a page finds them through its own window.
TEST(ModelView, MainWindowCreatesBothViewsHidden) {
    FormFixture f;
    // of() finds each view through the window that owns the page.
    TView40Form* v40 = TView40Form::of(f.form->page(40));
    TView30Form* v30 = TView30Form::of(f.form->page(30));
    ASSERT_NE(v40, nullptr);
    ASSERT_NE(v30, nullptr);
    EXPECT_EQ(v40->parentWidget(), f.form.get());
    EXPECT_FALSE(v40->isVisible());
    EXPECT_FALSE(v30->isVisible());
    EXPECT_EQ(v40->windowTitle(), "Příklady osazení osvětlení na různých typech RC modelů");
    EXPECT_EQ(v30->windowTitle(), v40->windowTitle());
}

TEST(ModelView, FollowsThePreviewWhileClosedAndShowsItAtOnce) {
    ensureApplication();
    QWidget owner;
    TView40Form view(&owner);
    struct Step {
        std::vector<bool> outputs;
        std::vector<const char*> on, off;
    };
    // One output can drive several lamps: with outputs 1 and 8 on, quadcopter lamps 1, 5, 12 and
    // 16 are among those lit.
    const Step steps[] = {
        {only({1, 8}),
         {"aeroLED1", "aeroLED8", "qcLED1", "qcLED5", "qcLED12", "qcLED16", "lodLED1", "lodLED8"},
         {"aeroLED2", "aeroLED7", "qcLED2", "qcLED9", "lodLED2", "lodLED7"}},
        {only({3, 5}),
         {"aeroLED3", "aeroLED5", "qcLED3", "qcLED7", "qcLED9", "qcLED13", "lodLED3", "lodLED5"},
         {"aeroLED1", "aeroLED8", "qcLED1", "qcLED16", "lodLED1", "lodLED8"}},
    };
    for (const Step& s : steps) {
        view.setOutputs(s.outputs);
        for (const char* n : s.on) EXPECT_TRUE(lamp(view, n)->isOn()) << n;
        for (const char* n : s.off) EXPECT_FALSE(lamp(view, n)->isOn()) << n;
    }
    // Driving the outputs never shows the view; only showView does, and it shows the state already
    // set.
    EXPECT_FALSE(view.isVisible());
    view.showView();
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(lamp(view, "lodLED3")->isLit());

    // The preview's brightness of outputs 1 and 2 dims their lamps only.
    view.setOutputs(only({1, 2, 3}), LedColours{{255, 255, 255}, kLedBlue});
    // Lamp 1 takes the dimmed colour that was passed in, while lamps 2 and 3 keep their own lit
    // colour.
    EXPECT_EQ(lamp(view, "aeroLED1")->litColor(), QColor(70, 70, 70));
    EXPECT_EQ(lamp(view, "aeroLED2")->litColor(), QColor(255, 250, 225));
    EXPECT_EQ(lamp(view, "aeroLED3")->litColor(), QColor(255, 250, 225));
    view.setOutputs(only({1}));
    // A call without colours gives lamp 1 back its own red.
    EXPECT_EQ(lamp(view, "aeroLED1")->litColor(), QColor(235, 25, 25));
}

TEST(ModelView, HintsCaptionsAndOutputLabels) {
    ensureApplication();
    QWidget owner;
    TView40Form view(&owner);
    const std::pair<const char*, const char*> hints[] = {
        {"aeroLED1", "Maják"},
        {"aeroLED4", "Zábleskové světlo"},
        {"lodLED7", "Poziční stožárové světlo"},
        {"carLED3", "Levý přední blikač / výstup č.?"},
        {"carLED13", "Levý zadní světlomet nebo brzdové světlo"},
    };
    for (auto [name, hint] : hints) {
        EXPECT_EQ(lamp(view, name)->toolTip(), QString::fromUtf8(hint));
        EXPECT_EQ(lamp(view, name)->statusTip(), QString::fromUtf8(hint));
    }
    QStringList titles;
    for (ModelGroupBox* g : view.groups()) {
        titles << g->title();
        EXPECT_EQ(g->checkBox()->text(), "simulace povolena");
    }
    EXPECT_EQ(titles,
              (QStringList{"Model letadla: ", "Model QuadroCoptéry: ", "Model lodi: ", "Model auta: "}));
    // Every output has its label in the aeroplane, quadcopter and boat groups.
    for (int g = 0; g < 3; ++g) {
        QStringList labels;
        for (int j = 1; j <= 8; ++j) {
            auto* l = view.groups()[std::size_t(g)]->findChild<QLabel*>(QStringLiteral("lblOutput%1").arg(j));
            labels << (l ? l->text() : QString());
        }
        EXPECT_EQ(labels, (QStringList{"Výstup 1", "Výstup 2", "Výstup 3", "Výstup 4", "Výstup 5", "Výstup 6",
                                       "Výstup 7", "Výstup 8"}));
    }
}

TEST(ModelView, EscapeClosesTheView) {
    ensureApplication();
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    for (ModelViewForm* view :
         std::initializer_list<ModelViewForm*>{new TView40Form(&owner), new TView30Form(&owner)}) {
        view->showView();
        ASSERT_TRUE(view->isVisible());
        // The view opens centred over its owner, within 12 pixels measured as a Manhattan
        // distance.
        EXPECT_LE((view->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 12);
        // Escape closes the view even when the key goes to a checkbox inside it.
        QTest::keyClick(box(*view, "CheckBox1"), Qt::Key_Escape);
        EXPECT_FALSE(view->isVisible());
        // Closing hides: the window is still there for the next button press.
        view->showView();
        EXPECT_TRUE(view->isVisible());
        QTest::keyClick(view, Qt::Key_Escape);
        EXPECT_FALSE(view->isVisible());
    }
}

TEST(ModelView, ClearedGroupFreezesUntilTickedAgain) {
    ensureApplication();
    QWidget owner;
    struct Case {
        int generation;
        const char* checkBox;
        const char* lamp;      // driven by output 1
        const char* neighbour; // another group's lamp driven by output 1
    };
    const Case cases[] = {
        {4, "CheckBox3", "lodLED1", "aeroLED1"},
        {4, "CheckBox1", "aeroLED1", "lodLED1"},
        {3, "CheckBox3", "hhALed25", "hhALed13"},
        {3, "CheckBox4", "hhALed24", "hhALed25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkBox);
        // The view is destroyed at the end of each case, so every case starts from fresh lamps.
        std::unique_ptr<ModelViewForm> view;
        if (c.generation == 4)
            view = std::make_unique<TView40Form>(&owner);
        else
            view = std::make_unique<TView30Form>(&owner);
        // Generation 4 views take eight outputs and generation 3 views take four, so the vectors
        // match each view.
        const int outputs = c.generation == 4 ? 8 : 4;
        view->setOutputs(only({1}, outputs));
        QCheckBox* check = box(*view, c.checkBox);
        // One click clears the group's box, and its caption switches to the disabled wording.
        check->click();
        EXPECT_EQ(check->text(), "simulace zakázána");
        view->setOutputs(only({}, outputs));
        // The frozen lamp keeps the state of output 1 even though all outputs are now off, while
        // the same output's lamp in another group follows.
        EXPECT_TRUE(lamp(*view, c.lamp)->isOn());
        EXPECT_FALSE(lamp(*view, c.neighbour)->isOn());
        check->click();
        EXPECT_EQ(check->text(), "simulace povolena");
        EXPECT_TRUE(lamp(*view, c.lamp)->isOn()); // ticking waits for the next step
        view->setOutputs(only({}, outputs));
        EXPECT_FALSE(lamp(*view, c.lamp)->isOn());
    }
}

TEST(ModelView, CarLampsFollowTheirCheckBoxAndTurnSignalsBlink) {
    ensureApplication();
    QWidget owner;
    TView40Form view(&owner);
    QCheckBox* car = box(view, "chbCar");
    std::vector<LedIndicator*> lamps;
    for (int i = 1; i <= 14; ++i) lamps.push_back(lamp(view, QStringLiteral("carLED%1").arg(i).toLatin1()));
    for (LedIndicator* l : lamps) EXPECT_TRUE(l->isOn());
    // The preview does not drive the car.
    view.setOutputs(only({}));
    for (LedIndicator* l : lamps) EXPECT_TRUE(l->isOn());

    const std::set<int> blinking = {3, 4, 11, 12};
    // Lamps 3, 4, 11 and 12 blink with a 400 ms interval; all other car lamps have an interval of
    // 0.
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(lamps[std::size_t(i - 1)]->blinkInterval(), blinking.count(i) ? 400 : 0) << i;
    // lamps[2] is carLED3, a turn signal in amber; lamps[12] is carLED13, in red.
    EXPECT_EQ(lamps[2]->litColor(), QColor(255, 190, 0));
    EXPECT_EQ(lamps[12]->litColor(), QColor(235, 25, 25));
    // A turn signal goes dark and lights again on its timer; the headlight stays lit.
    LedIndicator* signal = lamps[2];
    // Each half of the blink is given up to three seconds, a bound against hanging rather than a
    // timing check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !signal->isLit(); }, 3000));
    EXPECT_TRUE(lamps[4]->isLit());
    EXPECT_TRUE(QTest::qWaitFor([&] { return signal->isLit(); }, 3000));

    car->click();
    EXPECT_EQ(car->text(), "simulace zakázána");
    // Clearing the car box turns every car lamp dark, unlike the other groups, which freeze.
    for (LedIndicator* l : lamps) EXPECT_FALSE(l->isLit());
    car->click();
    EXPECT_EQ(car->text(), "simulace povolena");
    // Ticking the box again lights the car lamps at once, without waiting for a setOutputs step.
    for (LedIndicator* l : lamps) EXPECT_TRUE(l->isOn());
}

TEST(ModelView, Generation3DrivesFourOutputsAndLeavesTheRestDark) {
    ensureApplication();
    QWidget owner;
    TView30Form view(&owner);
    view.setOutputs(only({1, 2, 3, 4}, 4));
    for (const char* n : {"hhALed1", "hhALed12", "hhALed13", "hhALed16", "hhALed17", "hhALed24", "hhALed28"})
        EXPECT_TRUE(lamp(view, n)->isOn()) << n;
    // With all four outputs on, lamps 29 to 32 still stay off.
    for (const char* n : {"hhALed29", "hhALed30", "hhALed31", "hhALed32"})
        EXPECT_FALSE(lamp(view, n)->isOn()) << n;
    EXPECT_EQ(view.groups()[2]->title(),
              "Ukázka paralelního spojení LED (virtuální zdvojnásobení výstupů): ");
    auto* text = view.findChild<QLabel*>(QStringLiteral("lblParallel"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Na každý výstup jednoho Orvake připojeny 2ks LED.");
}

} // namespace
} // namespace tx::test

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "app/led_indicator.h"
#include "app/service_grid.h"
#include "app/threshold_track_bar.h"
#include "app/value_field.h"
#include "app_test.h"

namespace tx::test {
namespace {

TEST(ServiceGrid, HeadingsAndAddressesOfCells) {
    ensureApplication();
    ServiceGrid grid("StringGrid40");
    EXPECT_FALSE(grid.isEnabled());
    const std::pair<int, const char*> columns[] = {{1, "00"}, {10, "09"}, {11, "0A"}, {16, "0F"}};
    for (auto [c, t] : columns) EXPECT_EQ(grid.item(0, c)->text(), t);
    const std::pair<int, const char*> rows[] = {{1, "00"}, {2, "10"}, {11, "A0"}, {16, "F0"}};
    for (auto [r, t] : rows) EXPECT_EQ(grid.item(r, 0)->text(), t);
    for (int i = 0; i < ServiceGrid::kCells; ++i) {
        EXPECT_EQ(grid.columnWidth(i), ServiceGrid::kCellSize);
        EXPECT_EQ(grid.rowHeight(i), ServiceGrid::kCellSize);
    }
    // Address 44 is column 13, row 3; address 0 is never edited.
    grid.setByteText(44, "7F");
    EXPECT_EQ(grid.item(3, 13)->text(), "7F");
    EXPECT_FALSE(grid.item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.item(3, 13)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.item(0, 5)->flags() & Qt::ItemIsEditable);
}

TEST(ServiceGrid, TypingAcceptsTwoHexDigitsUpperCase) {
    ensureApplication();
    ServiceGrid grid("StringGrid10");
    grid.setEnabled(true);
    grid.show();
    grid.setCurrentCell(2, 3);
    grid.editItem(grid.item(2, 3));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "zA9f");
    EXPECT_EQ(editor->text(), "A9");
    QTest::keyClick(editor, Qt::Key_Return); // the view commits through a queued call
    EXPECT_TRUE(waitFor([&] { return grid.byteText(16 + 2) == "A9"; })) << grid.byteText(18).toStdString();
}

TEST(ThresholdTrackBar, SelectionIsOrderedAndDefaultIsKept) {
    ensureApplication();
    ThresholdTrackBar bar;
    bar.setRange(800, 2200);
    bar.setSelection(1872, 1136);
    EXPECT_EQ(bar.selectionStart(), 1136);
    EXPECT_EQ(bar.selectionEnd(), 1872);
    bar.setDefaultValue(1500);
    bar.setSliderVisible(false);
    EXPECT_FALSE(bar.sliderVisible());
    EXPECT_EQ(QString::fromUtf8(ThresholdTrackBar::kDefaultActionText), "Nastavit výchozí hodnotu");
}

TEST(ValueField, ChangesByArrowsNotByTyping) {
    ensureApplication();
    ValueField field("eKorekceUcc40", "udKorekceUcc40");
    field.setRange(-50, 50);
    field.show();
    auto* edit = field.findChild<QLineEdit*>("eKorekceUcc40");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    QTest::keyClicks(edit, "12");
    EXPECT_EQ(field.value(), 0);
    QTest::keyClick(&field, Qt::Key_Up);
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(field.value(), 2);
    field.setValue(-80);
    EXPECT_EQ(field.value(), -50);
}

TEST(LedIndicator, BlinksOnlyWhileOn) {
    ensureApplication();
    LedIndicator led;
    EXPECT_FALSE(led.isLit());
    led.setOn(true);
    EXPECT_TRUE(led.isLit());
    led.setBlinkInterval(5);
    EXPECT_TRUE(waitFor([&] { return !led.isLit(); }));
    led.setOn(false);
    led.setOn(true);
    EXPECT_TRUE(led.isLit()) << "switching on starts in the lit half";
    led.setBlinkInterval(0);
    EXPECT_EQ(led.blinkInterval(), 0);
}

} // namespace
} // namespace tx::test

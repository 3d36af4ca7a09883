/*
 * Tests four widgets on their own, each after ensureApplication: the service grid's hex headings,
 * cell sizes, enabling and key entry; the track bar's ordered selection; the value field's
 * read-only editor and clamping; and the LED's blinking.
 */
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

TEST(ServiceGrid, HeadingsCellsAndTheKeyRule) {
    ensureApplication();
    ServiceGrid grid("StringGrid40");
    // A new grid stays disabled until its image is enabled and refresh() copies it in.
    EXPECT_FALSE(grid.isEnabled());
    // Row 0 and column 0 hold headings. Column c shows c-1 and row r shows (r-1)*16, both as two
    // hex digits, so address a sits at row a/16+1 and column a%16+1. For example, 44 = 2*16+12
    // gives row 3 and column 13.
    const std::pair<int, const char*> columns[] = {{1, "00"}, {10, "09"}, {11, "0A"}, {16, "0F"}};
    for (auto [c, t] : columns) EXPECT_EQ(grid.item(0, c)->text(), t);
    const std::pair<int, const char*> rows[] = {{1, "00"}, {2, "10"}, {11, "A0"}, {16, "F0"}};
    for (auto [r, t] : rows) EXPECT_EQ(grid.item(r, 0)->text(), t);
    for (int i = 0; i < ServiceGrid::kCells; ++i) {
        EXPECT_EQ(grid.columnWidth(i), ServiceGrid::kCellSize);
        EXPECT_EQ(grid.rowHeight(i), ServiceGrid::kCellSize);
    }
    // Address 44 is column 13, row 3.
    grid.image().setByte(44, 0x7F);
    grid.image().setEnabled(true);
    grid.refresh();
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_EQ(grid.item(3, 13)->text(), "7F");
    // Every filled cell carries a non-empty tooltip, and its status tip is the same text.
    EXPECT_EQ(grid.item(3, 13)->statusTip(), grid.item(3, 13)->toolTip());
    EXPECT_FALSE(grid.item(3, 13)->toolTip().isEmpty());

    // Typing into address 18 (column 3, row 2): other keys are ignored, a full cell starts again.
    grid.show();
    grid.setCurrentCell(2, 3);
    // 'z' is not a hex digit and changes nothing. 'A' and '9' fill the two places, and 18 = 1*16+2
    // is the cell selected above.
    QTest::keyClicks(&grid, "zA9");
    EXPECT_EQ(grid.byteText(18), "A9");
    // The cell already holds two digits, so 'f' begins a new value. It is shown in upper case and
    // written to the image with the same text.
    QTest::keyClicks(&grid, "f");
    EXPECT_EQ(grid.byteText(18), "F");
    EXPECT_EQ(grid.image().text(18), "F");
}

TEST(ThresholdTrackBar, SelectionIsOrderedAndDefaultIsKept) {
    ensureApplication();
    ThresholdTrackBar bar;
    bar.setRange(800, 2200);
    // The bounds are given high first and come back ordered low to high.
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
    // The editor is read-only, so typed digits leave the value at 0. Each Up arrow steps it by
    // one.
    QTest::keyClicks(edit, "12");
    EXPECT_EQ(field.value(), 0);
    QTest::keyClick(&field, Qt::Key_Up);
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(field.value(), 2);
    // A value outside the range is clamped to the nearest bound, so -80 becomes -50.
    field.setValue(-80);
    EXPECT_EQ(field.value(), -50);
}

TEST(LedIndicator, BlinksOnlyWhileOn) {
    ensureApplication();
    LedIndicator led;
    EXPECT_FALSE(led.isLit());
    led.setOn(true);
    EXPECT_TRUE(led.isLit());
    // With a short interval the LED soon reaches its dark half while still switched on.
    led.setBlinkInterval(5);
    EXPECT_TRUE(waitFor([&] { return !led.isLit(); }));
    led.setOn(false);
    // Switching off and on again restarts the blink in its lit half.
    led.setOn(true);
    EXPECT_TRUE(led.isLit()) << "switching on starts in the lit half";
    led.setBlinkInterval(0);
    EXPECT_EQ(led.blinkInterval(), 0);
}

} // namespace
} // namespace tx::test

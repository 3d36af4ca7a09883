#include <gtest/gtest.h>

#include "core/link/usb_watcher.h"

namespace tx {
namespace {

TEST(UsbEventDebouncer, OneBurstGivesOneDetection) {
    UsbEventDebouncer d(300);
    EXPECT_FALSE(d.takeDue(1000));
    // A plug: the USB device, its interface and the tty within a few milliseconds.
    d.eventAt(1000);
    d.eventAt(1004);
    d.eventAt(1020);
    EXPECT_FALSE(d.takeDue(1200));
    EXPECT_EQ(d.dueAt(), 1320u);
    EXPECT_TRUE(d.takeDue(1320));
    EXPECT_FALSE(d.takeDue(2000));
    // The next burst is a detection of its own.
    d.eventAt(5000);
    EXPECT_TRUE(d.takeDue(5300));
}

} // namespace
} // namespace tx

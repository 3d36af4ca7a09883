// Runs under umockdev-run with two_cables.umockdev: a TX_BRIDGE cable on ttyUSB0, another maker's
// FTDI converter on ttyUSB1 and a built-in serial port that is no USB device.
#include <gtest/gtest.h>

#include "core/link/cable_detection.h"
#include "core/link/tty_driver.h"

namespace tx {
namespace {

TEST(UdevEnumeration, ListsUsbSerialPortsWithProductAndSerial) {
    auto ports = enumerateUsbSerialPorts();
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].devnode, "/dev/ttyUSB0");
    EXPECT_EQ(ports[0].description, "TX_BRIDGE v2.1");
    EXPECT_EQ(ports[0].serial, "TXB00042");
    EXPECT_EQ(ports[1].devnode, "/dev/ttyUSB1");
    EXPECT_EQ(ports[1].description, "FT232R USB UART");
}

TEST(UdevEnumeration, DriverListsWhatUdevFinds) {
    TtyDriver drv;
    std::uint32_t count = 0;
    ASSERT_EQ(drv.listCount(count), FT_OK);
    ASSERT_EQ(count, 2u);
    std::string description, serial;
    drv.listDescription(1, description);
    drv.listSerial(0, serial);
    EXPECT_EQ(description, "FT232R USB UART");
    EXPECT_EQ(serial, "TXB00042");
}

} // namespace
} // namespace tx

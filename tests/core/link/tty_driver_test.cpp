#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "core/link/d2xx_unit.h"
#include "core/link/transport.h"
#include "core/link/tty_driver.h"

namespace tx {
namespace {

// A pty pair: the driver opens the slave by its path, the test plays the module on the master.
struct Pty {
    int master = -1, slave = -1;
    std::string path;
    Pty() {
        char name[128] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) path = name;
        if (master >= 0) ::fcntl(master, F_SETFL, O_NONBLOCK);
    }
    ~Pty() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    std::string readAll(int waitMs = 200) {
        std::string out;
        char buf[256];
        for (int i = 0; i < waitMs / 10; ++i) {
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                out.append(buf, static_cast<std::size_t>(n));
            else if (!out.empty())
                break;
            ::usleep(10000);
        }
        return out;
    }
};

TEST(TtyDriver, ExplicitPortIsListedAsTheCable) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    TtyDriver drv(pty.path);
    std::uint32_t count = 0;
    ASSERT_EQ(drv.listCount(count), FT_OK);
    ASSERT_EQ(count, 1u);
    std::string description;
    ASSERT_EQ(drv.listDescription(0, description), FT_OK);
    EXPECT_EQ(description, "TX_BRIDGE v2.0");

    TtyDriver missing("/dev/this-port-does-not-exist");
    ASSERT_EQ(missing.listCount(count), FT_OK);
    EXPECT_EQ(count, 0u);
}

TEST(TtyDriver, LineSettingsBytesAndTimeouts) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    TtyDriver drv(pty.path);
    std::uint32_t count = 0;
    drv.listCount(count);
    D2xxUnit unit(drv);
    ASSERT_EQ(unit.openByDescription("TX_BRIDGE v2.0"), FT_OK);
    ASSERT_EQ(unit.setBaudRate(115200), FT_OK);
    ASSERT_EQ(unit.setTimeouts(100, 100), FT_OK);
    ASSERT_EQ(unit.setDataCharacteristics(), FT_OK);
    ASSERT_EQ(unit.setFlowControl(), FT_OK);

    // The master sees what the slave side set.
    termios t{};
    ASSERT_EQ(::tcgetattr(pty.master, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B115200));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(t.c_cflag & PARENB);
    EXPECT_FALSE(t.c_cflag & CSTOPB);

    // Bytes both ways, including a zero byte.
    const std::string sent("READ\r\0x", 7);
    EXPECT_EQ(unit.write(reinterpret_cast<const std::uint8_t*>(sent.data()), 7), 7u);
    EXPECT_EQ(pty.readAll(), sent);
    ASSERT_EQ(::write(pty.master, "OK\r\n", 4), 4);
    ASSERT_TRUE(drv.waitReadable(1000));
    ::usleep(20000);
    std::uint32_t waiting = 0;
    ASSERT_EQ(unit.getQueueStatus(waiting), FT_OK);
    EXPECT_EQ(waiting, 4u);

    // A read asking for more than arrives returns what came when the time-out ends.
    std::uint8_t buf[64];
    const std::uint32_t got = unit.read(buf, sizeof buf);
    EXPECT_EQ(unit.lastStatus(), FT_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), got), "OK\r\n");

    // Nothing waiting: waitReadable times out.
    EXPECT_FALSE(drv.waitReadable(20));
    EXPECT_EQ(unit.close(), FT_OK);
}

TEST(TtyDriver, TransportOverAPty) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    TtyDriver drv(pty.path);
    std::uint32_t count = 0;
    drv.listCount(count);
    D2xxUnit unit(drv);
    Transport link(unit);
    ASSERT_EQ(unit.openByDescription("TX_BRIDGE v2.0"), FT_OK);
    ASSERT_TRUE(link.SendFrame(":\r"));
    EXPECT_EQ(pty.readAll(), ":\r");
    ASSERT_EQ(::write(pty.master, "HW4.1FW3.5\r\n", 12), 12);
    ReplyExpectation versions{[](std::string_view r) {
        return r.find("HW") != std::string_view::npos && r.find("FW") != std::string_view::npos;
    }};
    EXPECT_EQ(link.ReceiveReply(&versions), "HW4.1FW3.5\r\n");
    // No reply at all: empty after the budget.
    EXPECT_EQ(link.ReceiveReply(), "");
}

TEST(TtyDriver, PermissionProblemNamesTheDeviceAndTheFix) {
    const std::string text = permissionProblemText("/dev/ttyUSB3");
    EXPECT_NE(text.find("/dev/ttyUSB3"), std::string::npos);
    EXPECT_NE(text.find("70-tx-bridge.rules"), std::string::npos);
    EXPECT_NE(text.find("dialout"), std::string::npos);
}

TEST(TtyDriver, HangUpReadsAsAnError) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    TtyDriver drv(pty.path);
    std::uint32_t count = 0;
    drv.listCount(count);
    ASSERT_EQ(drv.openByDescription("TX_BRIDGE v2.0"), FT_OK);
    ::close(pty.master);
    pty.master = -1;
    ::close(pty.slave);
    pty.slave = -1;
    std::uint32_t waiting = 0;
    EXPECT_NE(drv.getQueueStatus(waiting), FT_OK);
    drv.close();
}

} // namespace
} // namespace tx

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

namespace fs = std::filesystem;

// A sysfs tree in a fresh temporary folder, for the attributes of the tty a pty slave is.
struct FakeSysfs {
    fs::path root;
    FakeSysfs() {
        char pattern[] = "/tmp/tx_sysfs_XXXXXX";
        if (::mkdtemp(pattern)) root = pattern;
    }
    ~FakeSysfs() {
        for (const int fd : open_) ::close(fd);
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }
    FakeSysfs(const FakeSysfs&) = delete;
    FakeSysfs& operator=(const FakeSysfs&) = delete;
    // Where the driver looks for the latency timer of the tty open on `fd`; its folder exists.
    fs::path latencyTimerOf(int fd) const {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return {};
        const fs::path device =
            root / "dev" / "char" /
            (std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev))) / "device";
        fs::create_directories(device);
        return device / "latency_timer";
    }
    // Makes a FIFO at `path` with `bytes` waiting in it; its writing end stays open (read-write, so
    // the open does not wait for a reader) as long as the tree.
    void fifoHolding(const fs::path& path, const std::string& bytes) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        open_.push_back(fd);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

private:
    std::vector<int> open_;
};

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A pty has no serial settings, so every note here starts with that.
constexpr const char* kNoSettings = "no serial settings; ";
constexpr const char* kUnreadable = "latency timer unknown (unreadable converter attribute)";

struct LatencyCase {
    const char* what;
    // Puts something (or nothing) at the attribute's path.
    std::function<void(FakeSysfs&, const fs::path&)> make;
    std::uint32_t ms;
    std::string timerNote;
};

std::function<void(FakeSysfs&, const fs::path&)> text(std::string bytes) {
    return [bytes](FakeSysfs&, const fs::path& p) { writeFile(p, bytes); };
}

TEST(TtyDriverLatency, ReadsTheConverterAttributeStrictly) {
    const LatencyCase cases[] = {
        {"low latency", text("1\n"), 1, "latency timer 1 ms"},
        {"default", text("16\n"), 16, "latency timer 16 ms"},
        {"largest, no newline", text("255"), 255, "latency timer 255 ms"},
        {"missing", [](FakeSysfs&, const fs::path&) {}, 0, "latency timer unknown (no converter attribute)"},
        {"folder", [](FakeSysfs&, const fs::path& p) { fs::create_directory(p); }, 0, kUnreadable},
        // A FIFO with a number waiting in it: only a regular file's text counts.
        {"fifo", [](FakeSysfs& sysfs, const fs::path& p) { sysfs.fifoHolding(p, "16\n"); }, 0, kUnreadable},
        {"empty", text(""), 0, kUnreadable},
        {"zero", text("0\n"), 0, kUnreadable},
        {"out of range", text("256\n"), 0, kUnreadable},
        {"wraps a 32-bit value", text("4294967312\n"), 0, kUnreadable},
        {"leading space", text(" 16\n"), 0, kUnreadable},
        {"trailing space", text("16 \n"), 0, kUnreadable},
        {"two newlines", text("16\n\n"), 0, kUnreadable},
        {"sign", text("+16\n"), 0, kUnreadable},
        {"hex", text("0x10\n"), 0, kUnreadable},
        {"zero byte", text(std::string("1\0", 2)), 0, kUnreadable},
        {"words", text("sixteen\n"), 0, kUnreadable},
        {"long", text(std::string(5000, '1')), 0, kUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pty pty;
        FakeSysfs sysfs;
        ASSERT_FALSE(pty.path.empty());
        ASSERT_FALSE(sysfs.root.empty());
        c.make(sysfs, sysfs.latencyTimerOf(pty.slave));

        TtyDriver drv(pty.path, sysfs.root.string());
        std::uint32_t count = 0;
        drv.listCount(count);
        EXPECT_EQ(drv.openNote(), "");
        ASSERT_EQ(drv.openByDescription(TtyDriver::kDefaultDescription), FT_OK);
        EXPECT_EQ(drv.latencyTimerMs(), c.ms);
        EXPECT_EQ(drv.openNote(), kNoSettings + c.timerNote);
        // Closed, the timer is no one's; the note still tells what the open found.
        ASSERT_EQ(drv.close(), FT_OK);
        EXPECT_EQ(drv.latencyTimerMs(), 0u);
        EXPECT_EQ(drv.openNote(), kNoSettings + c.timerNote);
    }
}

TEST(TtyDriverLatency, FindsTheAttributeThroughALinkToTheDevice) {
    Pty pty;
    FakeSysfs sysfs;
    ASSERT_FALSE(pty.path.empty());
    ASSERT_FALSE(sysfs.root.empty());
    writeFile(sysfs.latencyTimerOf(pty.slave), "16\n");
    // A /dev/serial/by-id style name for the same device.
    const fs::path link = sysfs.root / "usb-TX_BRIDGE_TXB00042-if00-port0";
    fs::create_symlink(pty.path, link);

    TtyDriver drv(link.string(), sysfs.root.string());
    std::uint32_t count = 0;
    drv.listCount(count);
    ASSERT_EQ(drv.openByDescription(TtyDriver::kDefaultDescription), FT_OK);
    EXPECT_EQ(drv.openDevice(), link.string());
    EXPECT_EQ(drv.latencyTimerMs(), 16u);
}

TEST(TtyDriverLatency, NoteTellsTheRequestAndTheTimer) {
    using Kind = LatencyTimerReading::Kind;
    const struct {
        LowLatency lowLatency;
        LatencyTimerReading timer;
        const char* note;
    } cases[] = {
        {LowLatency::Set, {Kind::Read, 1}, "low latency set; latency timer 1 ms"},
        // A flag taken is no proof of a short timer: the note shows the timer as read.
        {LowLatency::Set, {Kind::Read, 16}, "low latency set; latency timer 16 ms"},
        {LowLatency::Refused, {Kind::Read, 16}, "low latency refused; latency timer 16 ms"},
        {LowLatency::Refused,
         {Kind::NoAttribute, 0},
         "low latency refused; latency timer unknown (no converter attribute)"},
        {LowLatency::Set,
         {Kind::Unreadable, 0},
         "low latency set; latency timer unknown (unreadable converter attribute)"},
    };
    for (const auto& c : cases) EXPECT_EQ(lineOpenNote(c.lowLatency, c.timer), c.note);
}

} // namespace
} // namespace tx

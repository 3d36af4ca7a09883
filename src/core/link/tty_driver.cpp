/*
 * Implements the cable driver on a Linux tty. udev enumeration, or a single explicit node, builds
 * the port list. openByDescription matches a description prefix against that list, opens the node
 * for exclusive use and asks the kernel driver for low latency. It then applies raw 8N1 termios
 * and reads the converter's latency timer from sysfs through the opened descriptor's device
 * number. Baud rate and time-outs live in members that outlast the handle and are reapplied on
 * every setter and open. read and write run on a non-blocking descriptor with poll bounded by the
 * stored time-outs, and report a hung-up line as FT_IO_ERROR.
 */
#include "core/link/tty_driver.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <libudev.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <termios.h>
#include <unistd.h>

#include <fmt/format.h>

namespace tx {

namespace {

// Yields an empty string both for a null device and for a missing attribute, so callers fill
// fields without checks.
std::string attr(udev_device* dev, const char* name) {
    const char* v = dev ? udev_device_get_sysattr_value(dev, name) : nullptr;
    return v ? std::string(v) : std::string{};
}

// The USB product string and serial of the USB device above a tty, looked up by device node.
std::optional<SerialPortInfo> usbInfoForNode(udev* u, const std::string& node) {
    // Only a character device qualifies. A missing path or a regular file gives nullopt, and
    // refreshList then keeps the bare node with the default description.
    struct stat st;
    if (::stat(node.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return std::nullopt;
    // The parents found below are owned by this tty device, so unreffing `tty` alone at the end
    // releases them too.
    udev_device* tty = udev_device_new_from_devnum(u, 'c', st.st_rdev);
    if (!tty) return std::nullopt;
    std::optional<SerialPortInfo> info;
    if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_device")) {
        SerialPortInfo p;
        p.devnode = node;
        p.description = attr(usb, "product");
        p.serial = attr(usb, "serial");
        if (udev_device* intf = udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_interface"))
            if (const char* drv = udev_device_get_driver(intf)) p.driver = drv;
        // Set only when a USB device sits above the tty; a pty yields nullopt.
        info = p;
    }
    udev_device_unref(tty);
    return info;
}

// 0 marks an unsupported rate. Callers test for it before any cfsetspeed call, since B0 is also 0
// and would ask termios to hang up the line.
speed_t speedFor(std::uint32_t baud) {
    switch (baud) {
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        return 0;
    }
}

// One byte per part, e.g. 6.8.12 gives 0x06080C; a part above 255 is cut to its low 8 bits.
std::uint32_t packVersion(unsigned major, unsigned minor, unsigned patch) {
    return ((major & 0xFF) << 16) | ((minor & 0xFF) << 8) | (patch & 0xFF);
}

// Asks the driver to hand small replies over at once instead of holding them for the converter's
// latency timer (ftdi_sio then sets the timer to 1 ms), and tells what stuck.
LowLatency requestLowLatency(int fd) {
    serial_struct ss{};
    // A tty without serial settings (a pty) fails this ioctl.
    if (::ioctl(fd, TIOCGSERIAL, &ss) != 0) return LowLatency::NoSerialSettings;
    // When the flag is already on, nothing is written and the result is Set.
    if (!(ss.flags & ASYNC_LOW_LATENCY)) {
        ss.flags |= ASYNC_LOW_LATENCY;
        if (::ioctl(fd, TIOCSSERIAL, &ss) != 0) return LowLatency::Refused;
        // A driver may take the call and drop a flag it does not know.
        ss = {};
        if (::ioctl(fd, TIOCGSERIAL, &ss) != 0 || !(ss.flags & ASYNC_LOW_LATENCY)) return LowLatency::Refused;
    }
    return LowLatency::Set;
}

// The latency_timer text as ftdi_sio writes it ("16\n"): 1 to 3 decimal digits and at most one
// newline. The FT232R's timer runs from 1 to 255 ms; 0 or anything else is no usable value.
std::optional<std::uint32_t> parseLatencyTimer(std::string_view text) {
    // E.g. "16\n" becomes "16" and parses to 16. "0" and "256" fail the range test, and "1000"
    // fails the length test.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (text.empty() || text.size() > 3) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value < 1 || value > 255) return std::nullopt;
    return value;
}

// Reads the latency_timer attribute of the usb-serial device above the tty with device number
// `rdev`. The attribute is outside input: only a regular file is opened (checked before the open,
// so no FIFO or device node at that path is touched, and again on the open descriptor), and only a
// few bytes are read.
LatencyTimerReading readLatencyTimer(const std::string& sysfsRoot, dev_t rdev) {
    // buf holds one byte more than kMaxText, so a read that fills it proves the text is too long.
    constexpr std::size_t kMaxText = 8;
    LatencyTimerReading reading;
    // E.g. /sys/dev/char/188:0/device/latency_timer for a tty with device number 188:0.
    const std::string path =
        fmt::format("{}/dev/char/{}:{}/device/latency_timer", sysfsRoot, major(rdev), minor(rdev));
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        // A missing path means the device has no such attribute; any other stat error (EACCES,
        // say) counts as unreadable.
        reading.kind = (errno == ENOENT || errno == ENOTDIR) ? LatencyTimerReading::Kind::NoAttribute
                                                             : LatencyTimerReading::Kind::Unreadable;
        return reading;
    }
    // From here on every early return reports Unreadable.
    reading.kind = LatencyTimerReading::Kind::Unreadable;
    if (!S_ISREG(st.st_mode)) return reading;
    // O_NONBLOCK keeps the open from blocking if something other than a file was put there after
    // the stat; fstat below checks the descriptor again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return reading;
    char buf[kMaxText + 1];
    std::size_t size = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Reads until the buffer is full or read reports end of file or an error; EINTR retries.
        while (size < sizeof buf) {
            const ssize_t r = ::read(fd, buf + size, sizeof buf - size);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            size += static_cast<std::size_t>(r);
        }
    }
    ::close(fd);
    // More than eight bytes is no latency_timer text and stays Unreadable.
    if (size > kMaxText) return reading;
    if (const auto ms = parseLatencyTimer(std::string_view(buf, size))) {
        reading.kind = LatencyTimerReading::Kind::Read;
        reading.ms = *ms;
    }
    return reading;
}

} // namespace

// Unreadable leaves the switch and is handled by the final return, which also serves any kind
// value outside the three cases.
std::string lineOpenNote(LowLatency lowLatency, const LatencyTimerReading& timer) {
    const char* request = "";
    switch (lowLatency) {
    case LowLatency::Set:
        request = "low latency set";
        break;
    case LowLatency::Refused:
        request = "low latency refused";
        break;
    case LowLatency::NoSerialSettings:
        request = "no serial settings";
        break;
    }
    switch (timer.kind) {
    case LatencyTimerReading::Kind::Read:
        return fmt::format("{}; latency timer {} ms", request, timer.ms);
    case LatencyTimerReading::Kind::NoAttribute:
        return fmt::format("{}; latency timer unknown (no converter attribute)", request);
    case LatencyTimerReading::Kind::Unreadable:
        break;
    }
    return fmt::format("{}; latency timer unknown (unreadable converter attribute)", request);
}

// The two sentences are joined by CRLF.
std::string permissionProblemText(const std::string& devnode) {
    return fmt::format("Převodník TX_BRIDGE na {} nelze otevřít: chybí oprávnění k zařízení.\r\n"
                       "Nainstalujte pravidlo udev z packaging/70-tx-bridge.rules do /etc/udev/rules.d/ "
                       "(pak: sudo udevadm control --reload && sudo udevadm trigger), nebo se přidejte "
                       "do skupiny dialout (sudo usermod -aG dialout $USER) a přihlaste se znovu.",
                       devnode);
}

// Keeps only ttys that have a device node and a USB device above them, so on-board UARTs and ptys
// never appear.
std::vector<SerialPortInfo> enumerateUsbSerialPorts() {
    std::vector<SerialPortInfo> out;
    udev* u = udev_new();
    if (!u) return out;
    udev_enumerate* en = udev_enumerate_new(u);
    udev_enumerate_add_match_subsystem(en, "tty");
    udev_enumerate_scan_devices(en);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(en)) {
        udev_device* tty = udev_device_new_from_syspath(u, udev_list_entry_get_name(entry));
        if (!tty) continue;
        udev_device* usb = udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_device");
        const char* node = udev_device_get_devnode(tty);
        if (usb && node) {
            SerialPortInfo p;
            p.devnode = node;
            p.description = attr(usb, "product");
            p.serial = attr(usb, "serial");
            if (udev_device* intf =
                    udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_interface"))
                if (const char* drv = udev_device_get_driver(intf)) p.driver = drv;
            out.push_back(std::move(p));
        }
        // The USB parent and interface belong to `tty`; their strings were copied into `p` before
        // this release.
        udev_device_unref(tty);
    }
    udev_enumerate_unref(en);
    udev_unref(u);
    // A stable order: the device list is known by index.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.devnode.size() != b.devnode.size() ? a.devnode.size() < b.devnode.size()
                                                    : a.devnode < b.devnode;
    });
    return out;
}

TtyDriver::TtyDriver(std::optional<std::string> explicitPort, std::string sysfsRoot)
    : explicitPort_(std::move(explicitPort)), sysfsRoot_(std::move(sysfsRoot)) {}

TtyDriver::~TtyDriver() {
    if (fd_ >= 0) ::close(fd_);
}

// With an explicit port the list holds that node alone, with udev's USB data when there is any. It
// is left empty when the node does not exist, so listCount then reports 0.
void TtyDriver::refreshList() {
    ports_.clear();
    if (!explicitPort_) {
        ports_ = enumerateUsbSerialPorts();
        return;
    }
    SerialPortInfo p;
    p.devnode = *explicitPort_;
    if (udev* u = udev_new()) {
        if (auto info = usbInfoForNode(u, *explicitPort_)) p = *info;
        udev_unref(u);
    }
    if (p.description.empty()) p.description = kDefaultDescription;
    if (::access(p.devnode.c_str(), F_OK) == 0) ports_.push_back(p);
}

// Every count rebuilds the list, so later indexes in listDescription and listSerial refer to the
// list from the last count.
FtStatus TtyDriver::listCount(std::uint32_t& count) {
    refreshList();
    count = static_cast<std::uint32_t>(ports_.size());
    return FT_OK;
}

FtStatus TtyDriver::listDescription(std::uint32_t index, std::string& description) {
    if (index >= ports_.size()) return FT_DEVICE_NOT_FOUND;
    // The description is clipped to 63 characters and the serial (below) to 15.
    description = ports_[index].description.substr(0, 63);
    return FT_OK;
}

FtStatus TtyDriver::listSerial(std::uint32_t index, std::string& serial) {
    if (index >= ports_.size()) return FT_DEVICE_NOT_FOUND;
    serial = ports_[index].serial.substr(0, 15);
    return FT_OK;
}

// A port matches when its description's first 49 characters equal the argument; an argument longer
// than 49 characters never matches.
FtStatus TtyDriver::openByDescription(const std::string& description) {
    // Cleared first so a message from an earlier failed open is not reported again.
    openProblem_.clear();
    // An open handle is left untouched; a second open fails instead of replacing it.
    if (fd_ >= 0) return FT_DEVICE_NOT_OPENED;
    if (ports_.empty()) refreshList();
    auto it = std::find_if(ports_.begin(), ports_.end(), [&](const SerialPortInfo& p) {
        return p.description.substr(0, 49) == description;
    });
    if (it == ports_.end()) {
        // The list may be stale: devices come and go between detections.
        refreshList();
        it = std::find_if(ports_.begin(), ports_.end(), [&](const SerialPortInfo& p) {
            return p.description.substr(0, 49) == description;
        });
        if (it == ports_.end()) return FT_DEVICE_NOT_FOUND;
    }
    // Non-blocking keeps the open from waiting on modem lines; read and write depend on this mode
    // for their poll loops.
    int fd = ::open(it->devnode.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) {
            openProblem_ = permissionProblemText(it->devnode);
        } else if (errno == EBUSY) {
            openProblem_ = fmt::format("Převodník {} používá jiný program.", it->devnode);
        }
        // A node gone since the list was made (ENOENT) is reported as not found; a message is set
        // only for permission and busy errors.
        return errno == ENOENT ? FT_DEVICE_NOT_FOUND : FT_DEVICE_NOT_OPENED;
    }
    // Rejects a node that opened but is not a terminal, such as a regular file given as the
    // explicit port.
    if (!::isatty(fd)) {
        ::close(fd);
        openProblem_ = fmt::format("{} není sériové zařízení.", it->devnode);
        return FT_DEVICE_NOT_OPENED;
    }
    fd_ = fd;
    openNode_ = it->devnode;
    // One program at a time on the cable: a second open of the same tty is refused with EBUSY.
    (void)::ioctl(fd_, TIOCEXCL);
    // Small replies must not wait for the converter's 16 ms latency timer. A refusal is no reason
    // to fail the open: the transport waits by the latency timer the converter really has.
    const LowLatency lowLatency = requestLowLatency(fd_);
    // applyLine uses the baud rate stored from earlier calls. On failure the handle is closed so
    // no half-configured line stays open; openNote_ keeps its earlier value.
    if (applyLine() != FT_OK) {
        close();
        return FT_IO_ERROR;
    }
    // The opened descriptor's device number names the tty in sysfs whatever path led to it.
    LatencyTimerReading timer;
    struct stat st;
    if (::fstat(fd_, &st) == 0 && S_ISCHR(st.st_mode)) timer = readLatencyTimer(sysfsRoot_, st.st_rdev);
    // 0 tells latencyTimerMs() callers that the timer is unknown.
    latencyMs_ = timer.kind == LatencyTimerReading::Kind::Read ? timer.ms : 0;
    openNote_ = lineOpenNote(lowLatency, timer);
    return FT_OK;
}

// openNote_ survives the close, as openNote() reports the last successful open.
FtStatus TtyDriver::close() {
    if (fd_ < 0) return FT_INVALID_HANDLE;
    ::close(fd_);
    fd_ = -1;
    openNode_.clear();
    latencyMs_ = 0;
    return FT_OK;
}

// Raw mode with VMIN and VTIME at 0 makes each read return at once with whatever is queued; read's
// poll loop supplies the waiting. The baud check comes before tcsetattr, so an unsupported rate
// leaves the line as it was.
FtStatus TtyDriver::applyLine() {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return FT_IO_ERROR;
    ::cfmakeraw(&t);
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t speed = speedFor(baud_);
    if (speed == 0) return FT_INVALID_BAUD_RATE;
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    return ::tcsetattr(fd_, TCSANOW, &t) == 0 ? FT_OK : FT_IO_ERROR;
}

FtStatus TtyDriver::setBaudRate(std::uint32_t baud) {
    if (fd_ < 0) return FT_INVALID_HANDLE;
    // Checked before storing, so baud_ only ever holds a rate speedFor knows.
    if (speedFor(baud) == 0) return FT_INVALID_BAUD_RATE;
    baud_ = baud;
    return applyLine();
}

FtStatus TtyDriver::setDataCharacteristics(std::uint8_t wordLength, std::uint8_t stopBits,
                                           std::uint8_t parity) {
    if (fd_ < 0) return FT_INVALID_HANDLE;
    // Only the module's framing is in use: 8 data bits, one stop bit, no parity.
    if (wordLength != 8 || stopBits != 0 || parity != 0) return FT_INVALID_PARAMETER;
    return applyLine();
}

// Only mode 0 (no flow control) is accepted; the xon and xoff characters are ignored.
FtStatus TtyDriver::setFlowControl(std::uint16_t mode, std::uint8_t, std::uint8_t) {
    if (fd_ < 0) return FT_INVALID_HANDLE;
    if (mode != 0) return FT_INVALID_PARAMETER;
    return applyLine();
}

// Only stored: read and write take them at each call, and they are kept across close and open.
FtStatus TtyDriver::setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
    if (fd_ < 0) return FT_INVALID_HANDLE;
    readTimeoutMs_ = readMs;
    writeTimeoutMs_ = writeMs;
    return FT_OK;
}

FtStatus TtyDriver::getQueueStatus(std::uint32_t& bytesWaiting) {
    if (fd_ < 0) return FT_INVALID_HANDLE;
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0) return FT_IO_ERROR;
    // A hung-up line (cable pulled, peer gone) reads as an I/O error, not as silence.
    pollfd p{fd_, POLLIN, 0};
    // The hang-up test runs only when nothing is queued, so bytes already waiting are reported
    // before the error.
    if (n == 0 && ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return FT_IO_ERROR;
    bytesWaiting = static_cast<std::uint32_t>(std::max(n, 0));
    return FT_OK;
}

// Returns true on data or a hang-up, false on time-out or a poll error. Waits over 60 s are split
// into 60000 ms polls to fit poll's int time-out, and a time-out of 0 polls once without waiting.
bool TtyDriver::waitReadable(std::uint64_t timeoutMs) {
    if (fd_ < 0) return false;
    const std::uint64_t end = clock_.nowMs() + timeoutMs;
    while (true) {
        const std::uint64_t now = clock_.nowMs();
        const int wait = now >= end ? 0 : static_cast<int>(std::min<std::uint64_t>(end - now, 60000));
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, wait);
        if (r > 0) return true; // data, or a hang-up the next call reports
        if (r < 0 && errno == EINTR) continue;
        // A poll that ran out returns false once the end was already reached at the top of the
        // loop or has been reached since; otherwise it polls again.
        if (r < 0 || now >= end) return false;
        if (clock_.nowMs() >= end) return false;
    }
}

// Collects up to `wanted` bytes within readTimeoutMs_ of the call and returns FT_OK with fewer on
// time-out. E.g. with wanted 65536 and 10 bytes arriving, the call waits out the full 250 ms and
// returns 10.
FtStatus TtyDriver::read(std::uint8_t* buffer, std::uint32_t wanted, std::uint32_t& bytesRead) {
    bytesRead = 0;
    if (fd_ < 0) return FT_INVALID_HANDLE;
    const std::uint64_t end = clock_.nowMs() + readTimeoutMs_;
    while (bytesRead < wanted) {
        const ssize_t r = ::read(fd_, buffer + bytesRead, wanted - bytesRead);
        if (r > 0) {
            bytesRead += static_cast<std::uint32_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return FT_IO_ERROR;
        if (r == 0) {
            // A non-blocking read of 0 on a tty is a hang-up once poll says so.
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)))
                return bytesRead ? FT_OK : FT_IO_ERROR;
        }
        const std::uint64_t now = clock_.nowMs();
        if (now >= end) break;
        pollfd p{fd_, POLLIN, 0};
        const int pr = ::poll(&p, 1, static_cast<int>(end - now));
        if (pr == 0) break;
        if (pr < 0 && errno != EINTR) return FT_IO_ERROR;
        if (pr > 0 && !(p.revents & POLLIN) && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
            return bytesRead ? FT_OK : FT_IO_ERROR;
    }
    return FT_OK;
}

// A time-out returns FT_OK with `written` short of `count`, so callers must compare the two.
FtStatus TtyDriver::write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) {
    written = 0;
    if (fd_ < 0) return FT_INVALID_HANDLE;
    const std::uint64_t end = clock_.nowMs() + writeTimeoutMs_;
    while (written < count) {
        const ssize_t r = ::write(fd_, data + written, count - written);
        if (r > 0) {
            written += static_cast<std::uint32_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return FT_IO_ERROR;
        const std::uint64_t now = clock_.nowMs();
        if (now >= end) return FT_OK; // time-out: the count tells what left
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(end - now)) < 0 && errno != EINTR) return FT_IO_ERROR;
        // After a poll that timed out, revents is 0 and the loop retries the write before checking
        // the deadline.
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return FT_IO_ERROR;
    }
    return FT_OK;
}

// Discards only the kernel's input queue; output already queued is not touched.
FtStatus TtyDriver::purgeReceive() {
    if (fd_ < 0) return FT_INVALID_HANDLE;
    return ::tcflush(fd_, TCIFLUSH) == 0 ? FT_OK : FT_IO_ERROR;
}

// Fails with no open handle, unlike getLibraryVersion.
FtStatus TtyDriver::getDriverVersion(std::uint32_t& version) {
    if (fd_ < 0) return FT_INVALID_HANDLE;
    // The kernel driver's version is the running kernel's.
    utsname u{};
    unsigned major = 0, minor = 0, patch = 0;
    // E.g. a release of "6.8.0-generic" gives 6, 8, 0 and the value 0x060800; parts sscanf cannot
    // parse stay 0.
    if (::uname(&u) == 0) std::sscanf(u.release, "%u.%u.%u", &major, &minor, &patch);
    version = packVersion(major, minor, patch);
    return FT_OK;
}

FtStatus TtyDriver::getLibraryVersion(std::uint32_t& version) {
    version = packVersion(TX_VERSION_MAJOR, TX_VERSION_MINOR, TX_VERSION_PATCH);
    return FT_OK;
}

} // namespace tx

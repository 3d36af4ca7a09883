/*
 * Runs one simulated module behind a Linux pseudo-terminal. start() loads or seeds the memory
 * image, opens the log, opens the pty in raw mode, makes the optional link and hooks the engine's
 * frame and memory callbacks. serve() then loops on one thread: it passes the client's line rate
 * to the engine, sends due engine output through writeOut, feeds bytes read from the master into
 * the engine, and sleeps in poll until the next output time, input, or a byte on the wake-up pipe
 * written by stop(). closeAll() releases the master, link and log, while the pipe lives until
 * destruction.
 */
#include "sim/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tx {

namespace {

// Maps a termios speed constant to its rate in baud. Any constant not listed gives 0, and serve
// passes that 0 to the engine as the rate.
std::uint32_t rateOf(speed_t s) {
    switch (s) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    default:
        return 0;
    }
}

// Puts a frame on one log line. CR, LF and backslash become two-character escapes, and printable
// ASCII stays as it is. Every other byte becomes \x with two upper-case hex digits, so byte 0x06
// gives "\x06".
std::string escaped(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\r') {
            s += "\\r";
        } else if (b == '\n') {
            s += "\\n";
        } else if (b == '\\') {
            s += "\\\\";
        } else if (b >= 0x20 && b < 0x7F) {
            s.push_back(ch);
        } else {
            s += "\\x";
            s.push_back(digits[b >> 4]);
            s.push_back(digits[b & 15]);
        }
    }
    return s;
}

} // namespace

// The temporary file sits beside the target, so rename stays on one filesystem and replaces the
// target in one step. The fsync before rename makes the new bytes durable before they become
// visible. A short write, a zero-byte write, a failed fsync or a failed rename removes the
// temporary and returns false. EINTR only retries the write.
bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

PtyServer::PtyServer(const PtyServerOptions& options) : options_(options), engine_(options.sim) {}

// closeAll leaves the wake-up pipe open for stop(), so the destructor closes both of its ends
// here.
PtyServer::~PtyServer() {
    closeAll();
    for (int& fd : wake_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

// Monotonic microseconds: the time base against which the engine's output and hang-up times are
// compared.
std::uint64_t PtyServer::nowUs() const {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string PtyServer::start() {
    auto& memory = engine_.module().memory();
    // An existing memory file must hold exactly the module's memory size and is then copied in. If
    // the file cannot be opened, the factory image is written to it instead, so later runs find
    // it.
    if (!options_.memoryFile.empty()) {
        std::ifstream in(options_.memoryFile, std::ios::binary);
        if (in) {
            const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (image.size() != memory.size())
                return "memory file " + options_.memoryFile + " holds " + std::to_string(image.size()) +
                       " bytes, not 256";
            std::memcpy(memory.data(), image.data(), memory.size());
        } else if (!writeFileAtomically(
                       options_.memoryFile,
                       std::string_view(reinterpret_cast<const char*>(memory.data()), memory.size()))) {
            return "cannot write memory file " + options_.memoryFile + ": " + std::strerror(errno);
        }
    }
    if (!options_.logFile.empty()) {
        log_ = std::fopen(options_.logFile.c_str(), "a");
        if (!log_) return "cannot open log file " + options_.logFile + ": " + std::strerror(errno);
    }
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0)
        return std::string("cannot open a pty: ") + std::strerror(errno);
    // Raw from the start, so that nothing the client sends before it sets the line is cooked.
    termios t{};
    if (::tcgetattr(slave, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, B9600);
        ::cfsetospeed(&t, B9600);
        ::tcsetattr(slave, TCSANOW, &t);
    }
    ::close(slave);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    slavePath_ = name;
    // The pipe lets stop() interrupt serve()'s poll. Its write end is non-blocking, so stop()
    // never blocks on a full pipe.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
        return std::string("cannot make a pipe: ") + std::strerror(errno);
    // Only an existing symbolic link is replaced. Any other file at that path makes start() fail
    // and is left in place. linked_ tells closeAll to remove the link later.
    if (!options_.linkPath.empty()) {
        struct stat st {};
        if (::lstat(options_.linkPath.c_str(), &st) == 0) {
            if (!S_ISLNK(st.st_mode))
                return options_.linkPath + " exists and is not a link; not replacing it";
            ::unlink(options_.linkPath.c_str());
        }
        if (::symlink(slavePath_.c_str(), options_.linkPath.c_str()) != 0)
            return "cannot make the link " + options_.linkPath + ": " + std::strerror(errno);
        linked_ = true;
    }
    engine_.setFrameLog([this](std::uint64_t at, std::string_view frame) { logFrame(at, frame); });
    engine_.setMemoryWritten([this] { saveMemory(); });
    // Set last, so logged frame times count from the end of start().
    startUs_ = nowUs();
    return {};
}

// The guard keeps a time before startUs_ from wrapping around. A relative time of 2 503 417 µs
// prints seconds 2 and milliseconds 2503 % 1000 = 503, giving "       2.503".
void PtyServer::logFrame(std::uint64_t atUs, std::string_view frame) {
    if (!log_) return;
    const std::uint64_t rel = atUs > startUs_ ? atUs - startUs_ : 0;
    std::fprintf(log_, "%8llu.%03llu  %s\n", static_cast<unsigned long long>(rel / 1'000'000),
                 static_cast<unsigned long long>(rel / 1000 % 1000), escaped(frame).c_str());
    std::fflush(log_);
}

// Rewrites the whole image each time the engine reports a memory write. A failure is reported only
// in the log, and only when one is open.
void PtyServer::saveMemory() {
    if (options_.memoryFile.empty()) return;
    const auto& memory = engine_.module().memory();
    if (!writeFileAtomically(options_.memoryFile,
                             std::string_view(reinterpret_cast<const char*>(memory.data()), memory.size())) &&
        log_) {
        std::fprintf(log_, "cannot write memory file %s: %s\n", options_.memoryFile.c_str(),
                     std::strerror(errno));
        std::fflush(log_);
    }
}

// When the zero-timeout poll sees POLLHUP, no client holds the slave and the reply is dropped. On
// EAGAIN the loop waits up to 50 ms for room. A timeout, hang-up or error there abandons the rest
// of the reply.
void PtyServer::writeOut(const std::string& bytes) {
    // Nobody on the slave side: the bytes go nowhere, as on a cable that is not open.
    pollfd p{master_, POLLOUT, 0};
    if (::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP)) return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd w{master_, POLLOUT, 0};
            if (::poll(&w, 1, 50) <= 0 || (w.revents & (POLLHUP | POLLERR))) return;
        } else {
            return;
        }
    }
}

int PtyServer::serve() {
    // Without a master from start() there is nothing to serve, so the call returns 1 at once.
    if (master_ < 0) return 1;
    std::string chunk(4096, '\0');
    while (!stopping_.load()) {
        const std::uint64_t now = nowUs();
        // The rate is read on every pass because the client may change its line settings at any
        // time.
        if (termios t{}; ::tcgetattr(master_, &t) == 0) engine_.setPcBaud(rateOf(::cfgetospeed(&t)));
        const std::string due = engine_.takeDue(now);
        if (!due.empty()) writeOut(due);
        // Once the engine's hang-up time has passed, the line, link and log are closed and the
        // call returns 3.
        if (const auto h = engine_.hangUpAtUs(); h && *h <= now) {
            closeAll();
            return 3;
        }
        // With nothing scheduled, the loop wakes every 500 ms. Otherwise it sleeps until the next
        // output, rounded up to whole milliseconds, so output is never taken early: 1 500 µs ahead
        // gives 2 ms.
        int timeoutMs = 500;
        if (const auto next = engine_.nextOutputUs())
            timeoutMs = static_cast<int>(*next > now ? (*next - now + 999) / 1000 : 0);
        pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        // EINTR only starts a new pass. Any other poll failure ends serving with 0, as stop()
        // does.
        if (::poll(fds, 2, timeoutMs) < 0 && errno != EINTR) break;
        if (fds[1].revents & POLLIN) break;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(master_, chunk.data(), chunk.size());
            if (n > 0) {
                termios t{};
                // The rate is read again at the moment of reading and passed with the bytes. After
                // a successful read, continue skips the hang-up wait below.
                const std::uint32_t baud = ::tcgetattr(master_, &t) == 0 ? rateOf(::cfgetospeed(&t)) : 0;
                engine_.receive(nowUs(), std::string_view(chunk.data(), static_cast<std::size_t>(n)), baud);
                continue;
            }
        }
        // POLLHUP keeps firing while no client holds the slave, so this extra poll caps each pass
        // at 20 ms, or less when output is due sooner. With nothing scheduled, next is now + 20
        // 000, giving min(20, 21) = 20 ms.
        if (fds[0].revents & (POLLHUP | POLLERR)) {
            // The client closed the port; wait for it to come back without spinning.
            pollfd w{wake_[0], POLLIN, 0};
            const std::uint64_t next = engine_.nextOutputUs().value_or(now + 20'000);
            ::poll(&w, 1,
                   static_cast<int>(std::min<std::uint64_t>(20, next > now ? (next - now) / 1000 + 1 : 0)));
        }
    }
    return 0;
}

// Uses only an atomic store and a one-byte write(2), so it can run in a signal handler. The byte
// wakes serve()'s poll on the pipe.
void PtyServer::stop() {
    stopping_.store(true);
    if (wake_[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_[1], &c, 1);
    }
}

// Each handle is reset after release, so a second call, such as the destructor's after a hang-up,
// does nothing more.
void PtyServer::closeAll() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    if (linked_) ::unlink(options_.linkPath.c_str());
    linked_ = false;
    if (log_) std::fclose(log_);
    log_ = nullptr;
}

} // namespace tx

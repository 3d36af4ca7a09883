#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/link/transport.h"
#include "core/link/tty_driver.h"
#include "sim/pty_server.h"
#include "sim_test_util.h"

namespace tx {
namespace {

using test::dataFrame;
using test::decodeRead;

// A text reply is whole once it ends in CR LF; the transport then stops after a short quiet gap
// instead of waiting out the read window.
const ReplyExpectation kLine{[](std::string_view r) { return r.size() > 2 && r.ends_with("\r\n"); }};

// The configurator's side on a real pty: the tty driver, the unit and the transport.
struct Client {
    explicit Client(const std::string& path, std::uint32_t baud) : drv(path), unit(drv), link(unit) {
        EXPECT_EQ(unit.openByDescription(TtyDriver::kDefaultDescription), FT_OK);
        EXPECT_EQ(unit.setBaudRate(baud), FT_OK);
        // A generous read window: these tests check what the module answers, and a loaded machine
        // may pause the server in the middle of a long reply.
        EXPECT_EQ(unit.setTimeouts(1000, 150), FT_OK);
    }
    std::string exchange(std::string_view frame, std::uint64_t delayMs = 0,
                         const ReplyExpectation* e = &kLine) {
        link.SendFrame(frame);
        if (delayMs) link.Delay(delayMs);
        return link.ReceiveReply(e);
    }
    std::string answer(std::string_view frame) {
        std::string r = exchange(frame);
        if (r.rfind(frame, 0) == 0) r.erase(0, frame.size());
        return r;
    }
    TtyDriver drv;
    D2xxUnit unit;
    Transport link;
};

// One server on its own thread, for the duration of a test.
struct RunningServer {
    explicit RunningServer(const PtyServerOptions& options) : server(options) {
        EXPECT_EQ(server.start(), "");
        thread = std::thread([this] { rc = server.serve(); });
    }
    ~RunningServer() {
        server.stop();
        thread.join();
    }
    PtyServer server;
    std::thread thread;
    int rc = -1;
};

PtyServerOptions moduleOptions(const std::string& hw) {
    PtyServerOptions o;
    o.sim.module.hardware = hw;
    return o;
}

// Every module type over a real pty: handshake, a read image whose checksum holds, and a
// configuration write that the next read shows.
TEST(PtyServer, RoundTripPerModuleType) {
    for (const char* hw : {"1.0", "2.0", "3.1", "4.0", "5.0", "6.0"}) {
        SCOPED_TRACE(hw);
        RunningServer s(moduleOptions(hw));
        const ModuleType& type = s.server.engine().module().type();
        const std::uint32_t baud = s.server.engine().module().baud();
        const std::uint8_t osc = s.server.engine().module().oscillator();
        Client c(s.server.slavePath(), baud);
        EXPECT_NE(c.exchange(":\r").find(std::string("HW") + hw + "FW"), std::string::npos);

        // A read image holds line ends of its own: it is whole when it decodes to the full block with
        // a checksum that holds, not at the first CR LF.
        const std::size_t imageSize = static_cast<std::size_t>(type.serviceBlockLength) + 2;
        const ReplyExpectation wholeImage{[&](std::string_view r) {
            return decodeRead(std::string(r), type.trailerPairs).size() == imageSize && r.ends_with("\r\n");
        }};
        const std::uint64_t delay = type.typeCode == 6 ? 350 : 0;
        std::vector<std::uint8_t> image =
            decodeRead(c.exchange("READ\r", delay, &wholeImage), type.trailerPairs);
        ASSERT_EQ(image.size(), imageSize);
        EXPECT_EQ(image[image.size() - 2], osc);

        std::vector<std::uint8_t> config;
        for (int i = 0; i < type.configLength; ++i) config.push_back(static_cast<std::uint8_t>(0xA0 + i));
        EXPECT_NE(c.answer("WRITE\r").find("OK"), std::string::npos);
        EXPECT_NE(c.answer(dataFrame(type.typeCode, 1, config, type.encoding)).find("OKWRT"),
                  std::string::npos);
        image = decodeRead(c.exchange("READ\r", delay, &wholeImage), type.trailerPairs);
        ASSERT_FALSE(image.empty());
        EXPECT_TRUE(std::equal(config.begin(), config.end(), image.begin()));
    }
}

// The server reads the rate the client set on its side of the pty: a module at 115200 Bd does not
// hear a handshake at 9600, across the client closing and reopening the port.
TEST(PtyServer, AnswersOnlyAtItsRate) {
    PtyServerOptions o = moduleOptions("4.1");
    o.sim.module.baud = 115200;
    RunningServer s(o);
    {
        Client slow(s.server.slavePath(), 9600);
        EXPECT_EQ(slow.exchange(":\r", 0, nullptr), ":\r");
    }
    Client fast(s.server.slavePath(), 115200);
    EXPECT_EQ(fast.exchange(":\r"), ":\rHW4.1FW3.5 SN00417\r\n");
}

TEST(PtyServer, HangUpFaultClosesTheLine) {
    PtyServerOptions o = moduleOptions("4.1");
    ASSERT_EQ(addFault(o.sim.faults, "hang-up=:"), "");
    RunningServer s(o);
    Client c(s.server.slavePath(), 9600);
    c.exchange(":\r", 0, nullptr);
    s.thread.join();
    s.thread = std::thread([] {});
    EXPECT_EQ(s.rc, 3);
    std::uint8_t buf[8];
    std::uint32_t got = 0;
    EXPECT_EQ(c.drv.read(buf, sizeof buf, got), FT_IO_ERROR);
}

// The built program: prints its pty, logs the frames, keeps the memory in its file between runs.
TEST(PtyServer, ProgramKeepsMemoryBetweenRuns) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("txsim_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string memory = (dir / "module.e60").string(), log = (dir / "frames.log").string();
    auto run = [&](auto&& body) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            const std::string exe = TXSIM_PROGRAM;
            ::execl(exe.c_str(), exe.c_str(), "--module", "6.0", "--memory", memory.c_str(), "--log",
                    log.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string path;
        char ch;
        while (::read(out[0], &ch, 1) == 1 && ch != '\n') path.push_back(ch);
        ::close(out[0]);
        ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;
        body(path);
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    const std::vector<std::uint8_t> config(20, 0x2A);
    run([&](const std::string& path) {
        Client c(path, 115200);
        c.exchange(":\r");
        c.exchange("WRITE\r");
        EXPECT_NE(c.answer(dataFrame(6, 1, config, FrameEncoding::Binary)).find("OKWRT"), std::string::npos);
    });
    run([&](const std::string& path) {
        Client c(path, 115200);
        c.exchange(":\r");
        const auto image = decodeRead(c.exchange("READ\r", 350, nullptr), 3);
        ASSERT_GE(image.size(), config.size());
        EXPECT_TRUE(std::equal(config.begin(), config.end(), image.begin()));
    });
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("  WRITE\\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  READ\\r\n"), std::string::npos);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tx

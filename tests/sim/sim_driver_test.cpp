#include <gtest/gtest.h>

#include "core/link/transport.h"
#include "sim/sim_driver.h"
#include "sim_test_util.h"

namespace tx {
namespace {

using test::dataFrame;
using test::decodeRead;

// The configurator's side on the virtual clock with the reference receive windows.
struct Bench {
    explicit Bench(SimConfig config) : drv(clock, config), unit(drv), link(unit) {
        link.setCompatTiming(true);
        EXPECT_EQ(unit.openByDescription(SimDriver::kDescription), FT_OK);
        EXPECT_EQ(unit.setBaudRate(drv.module().baud()), FT_OK);
    }
    // The ideal line, so times and bytes are those of the wire alone.
    static SimConfig module(std::string hw, bool inCommMode = true) {
        SimConfig c = idealLine();
        c.module.hardware = std::move(hw);
        c.module.startInCommMode = inCommMode;
        return c;
    }
    std::string exchange(std::string_view frame, std::uint64_t delayMs = 0) {
        link.SendFrame(frame);
        if (delayMs) link.Delay(delayMs);
        return link.ReceiveReply();
    }
    // The reply without the echo of `frame`.
    std::string answer(std::string_view frame, std::uint64_t delayMs = 0) {
        std::string r = exchange(frame, delayMs);
        if (r.rfind(frame, 0) == 0) r.erase(0, frame.size());
        return r;
    }
    const ModuleType& type() { return drv.module().type(); }

    VirtualClock clock;
    SimDriver drv;
    D2xxUnit unit;
    Transport link;
};

std::vector<std::uint8_t> pattern(int n, int seed) {
    std::vector<std::uint8_t> v;
    for (int i = 0; i < n; ++i) v.push_back(static_cast<std::uint8_t>(seed + 7 * i));
    return v;
}

// Every module type: handshake, a read image whose checksum holds, a configuration write that the
// next read shows.
TEST(SimDriver, RoundTripPerModuleType) {
    for (const char* hw : {"1.0", "2.1", "3.0", "4.1", "5.0", "6.0"}) {
        SCOPED_TRACE(hw);
        Bench b(Bench::module(hw, false));
        const std::uint64_t gen6Delay = b.type().typeCode == 6 ? 350 : 0;
        EXPECT_NE(b.exchange(":\r").find(std::string("HW") + hw + "FW"), std::string::npos);

        std::vector<std::uint8_t> image = decodeRead(b.exchange("READ\r", gen6Delay), b.type().trailerPairs);
        ASSERT_EQ(image.size(), static_cast<std::size_t>(b.type().serviceBlockLength) + 2);
        EXPECT_TRUE(std::equal(image.begin(), image.end() - 2, b.drv.module().memory().begin() + 1));
        EXPECT_EQ(image[image.size() - 2], b.drv.module().oscillator());

        const auto config = pattern(b.type().configLength, 3);
        EXPECT_NE(b.answer("WRITE\r").find("OK"), std::string::npos);
        const bool hashed = b.type().typeCode == 1 || b.type().typeCode == 5;
        EXPECT_NE(b.answer(dataFrame(b.type().typeCode, 1, config, b.type().encoding))
                      .find(hashed ? "#OKWRT" : "OKWRT"),
                  std::string::npos);
        image = decodeRead(b.exchange("READ\r", gen6Delay), b.type().trailerPairs);
        ASSERT_FALSE(image.empty());
        EXPECT_TRUE(std::equal(config.begin(), config.end(), image.begin()));
    }
}

// The module's judgement of a frame, for both encodings; a refused frame changes nothing.
TEST(SimDriver, WriteJudgement) {
    struct Case {
        const char* hw;
        std::uint8_t type, address;
        int length, crcDelta;
        const char* word;
        bool written;
    } cases[] = {
        {"4.1", 4, 1, 29, 0, "OKWRT", true},    {"4.1", 5, 1, 29, 0, "ERVER", false},
        {"4.1", 4, 1, 29, 1, "ERCRC", false},   {"6.0", 6, 1, 20, 0, "OKWRT", true},
        {"6.0", 1, 1, 20, 0, "ERVER", false},   {"6.0", 6, 0x60, 144, 3, "ERCRC", false},
        {"1.0", 1, 1, 12, 0, "#OKWRT", true},   {"1.0", 1, 1, 12, 1, "#ERCRC", false},
        {"5.0", 5, 1, 10, 0, "#OKWRT", true},   {"5.0", 4, 1, 10, 0, "#ERVER", false},
        {"5.0", 5, 0x30, 23, 0, "OKWRT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hw) + " " + c.word);
        Bench b(Bench::module(c.hw));
        const auto before = b.drv.module().memory();
        const auto data = pattern(c.length, 0x41);
        b.answer("WRITE\r");
        const std::string reply =
            b.answer(dataFrame(c.type, c.address, data, b.type().encoding, c.crcDelta), 350);
        EXPECT_NE(reply.find(c.word), std::string::npos) << reply;
        if (c.word[0] != '#') {
            EXPECT_EQ(reply.find('#'), std::string::npos);
        }
        const auto& mem = b.drv.module().memory();
        EXPECT_EQ(std::equal(data.begin(), data.end(), mem.begin() + c.address), c.written);
        if (!c.written) {
            EXPECT_EQ(mem, before);
        }
    }
}

// A binary frame takes its length from the header: a CR inside the data is data, and the
// module is back at command words after the frame.
TEST(SimDriver, BinaryFrameWithCarriageReturnInData) {
    Bench b(Bench::module("6.0"));
    std::vector<std::uint8_t> data(20, 0x0D);
    data[5] = 0x41;
    b.answer("WRITE\r");
    EXPECT_NE(b.answer(dataFrame(6, 1, data, FrameEncoding::Binary)).find("OKWRT"), std::string::npos);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), b.drv.module().memory().begin() + 1));
    EXPECT_NE(b.answer(":\r").find("HW6.0FW"), std::string::npos);
}

// Writing a whole service block takes EEPROM time: with the echo in front, the reply misses the
// window the echo opened where the configurator receives twice, and lands in the one window of
// the modules where it receives once.
TEST(SimDriver, ServiceWriteReplyWindows) {
    struct Case {
        const char* hw;
        std::uint64_t delayMs;
        int receives;
    } cases[] = {{"4.1", 0, 2}, {"2.0", 0, 2}, {"3.1", 0, 2}, {"5.0", 0, 2}, {"1.0", 0, 1}, {"6.0", 350, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hw);
        Bench b(Bench::module(c.hw));
        const int n = b.type().serviceBlockLength;
        std::vector<std::uint8_t> block(b.drv.module().memory().begin() + 1,
                                        b.drv.module().memory().begin() + 1 + n);
        block[0] ^= 1;
        b.answer("WRITE\r");
        std::string reply = b.exchange(dataFrame(b.type().typeCode, 1, block, b.type().encoding), c.delayMs);
        for (int i = 1; i < c.receives; ++i) {
            EXPECT_EQ(reply.find("OKWRT"), std::string::npos);
            reply = b.link.ReceiveReply();
        }
        EXPECT_NE(reply.find("OKWRT"), std::string::npos);
        EXPECT_EQ(b.drv.module().memory()[1], block[0]);
    }
}

// Generations 3 and 5 send the configuration frame 100 ms after "WRITE" without reading the
// "OK"; the one receive after the frame holds the judgement.
TEST(SimDriver, FrameSentWithoutReadingTheOk) {
    struct Case {
        const char* hw;
        int length;
        const char* word;
    } cases[] = {{"3.0", 12, "OKW"}, {"5.0", 10, "#OKWRT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hw);
        Bench b(Bench::module(c.hw));
        b.link.SendFrame("WRITE\r");
        b.link.Delay(100);
        const std::string reply =
            b.exchange(dataFrame(b.type().typeCode, 1, pattern(c.length, 1), b.type().encoding));
        EXPECT_NE(reply.find(c.word), std::string::npos) << reply;
    }
}

// A module left waiting for a frame that never comes (the reply to "WRITE" was lost) goes back to
// command words after its time-out, so the next operation's handshake is heard.
TEST(SimDriver, AbandonedWriteTimesOut) {
    Bench b(Bench::module("4.1"));
    b.exchange("WRITE\r");
    b.link.Delay(1000);
    EXPECT_EQ(b.answer(":\r"), "HW4.1FW3.5\r\n");
}

std::string xmodemBlock(std::uint8_t number, const std::vector<std::uint8_t>& image, std::size_t index) {
    std::string s{char(0x01), static_cast<char>(number), static_cast<char>(255 - number)};
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < 128; ++i) {
        const std::size_t at = index * 128 + i;
        const std::uint8_t v = at < image.size() ? image[at] : 0x1A;
        s.push_back(static_cast<char>(v));
        sum = static_cast<std::uint8_t>(sum + v);
    }
    s.push_back(static_cast<char>(sum));
    return s;
}

// The configurator's block loop, short of its limits: sends each block until it is acknowledged.
// Returns the replies to the blocks (echo removed) in order.
std::vector<std::string> upload(Bench& b, const std::vector<std::uint8_t>& image) {
    std::vector<std::string> replies;
    const std::size_t blocks = (image.size() + 127) / 128;
    for (std::size_t k = 0; k < blocks && replies.size() < 20;) {
        std::string r = b.exchange(xmodemBlock(static_cast<std::uint8_t>(k + 1), image, k));
        if (r.size() > 128) r.erase(0, 132);
        replies.push_back(r);
        if (r == "\x06") ++k;
    }
    return replies;
}

// XMODEM receiver: a 200-byte image goes as two blocks, the second padded; a NAK fault makes the
// sender repeat the block without the image taking it twice; EOT is acknowledged.
TEST(SimDriver, XmodemReceiver) {
    struct Case {
        int nakTimes;
        std::vector<std::string> replies;
    } cases[] = {{0, {"\x06", "\x06"}}, {2, {"\x06", "\x15", "\x15", "\x06"}}};
    const auto image = pattern(200, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nakTimes);
        SimConfig config = Bench::module("4.1");
        if (c.nakTimes) {
            ASSERT_EQ(addFault(config.faults, "nak-block=2:" + std::to_string(c.nakTimes)), "");
        }
        Bench b(config);
        EXPECT_EQ(b.answer("FWWRT\r"), "\x15");
        EXPECT_EQ(upload(b, image), c.replies);
        EXPECT_EQ(b.answer("\x04"), "\x06");
        std::vector<std::uint8_t> padded = image;
        padded.resize(256, 0x1A);
        EXPECT_EQ(b.drv.module().firmwareImage(), padded);
        EXPECT_FALSE(b.drv.engine().inCommMode()); // the module restarts with its new firmware
    }
}

// The telemetry boot loader: "FWWRT" at 115200 Bd without a handshake, then ACK is greeted with
// "TlmBoot" and the NAK that asks for the first block.
TEST(SimDriver, TelemetryBootLoader) {
    Bench b(Bench::module("1.0", false));
    ASSERT_EQ(b.drv.module().baud(), 115200u);
    b.exchange("FWWRT\r");
    const std::string greeting = b.answer("\x06");
    EXPECT_NE(greeting.find("TlmBoot"), std::string::npos);
    EXPECT_EQ(greeting.back(), '\x15');
    EXPECT_EQ(upload(b, pattern(128, 1)), std::vector<std::string>{"\x06"});
    EXPECT_EQ(b.answer("\x04"), "\x06");
}

TEST(SimDriver, UploadStartReplies) {
    struct Case {
        const char* hw;
        SoundUpload sound;
        bool refuse;
        const char* reply;
    } cases[] = {{"2.0", SoundUpload::Unsupported, false, "UNSUPPORTED\r\n"},
                 {"2.1", SoundUpload::Accept, false, "\x15"},
                 {"6.0", SoundUpload::Unsupported, false, "\x15"},
                 {"4.0", SoundUpload::Unsupported, true, "EREFB\r\n"},
                 {"3.1", SoundUpload::Unsupported, false, "UNKNOWNORDER\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hw);
        SimConfig config = Bench::module(c.hw);
        config.module.soundUpload = c.sound;
        config.module.refuseUpload = c.refuse;
        Bench b(config);
        EXPECT_EQ(b.answer("FWWRT\r"), c.reply);
    }
}

// A module at 115200 Bd does not hear a handshake sent at 9600 (only the bus echo comes back)
// and answers the one sent at 115200.
TEST(SimDriver, AnswersOnlyAtItsRate) {
    SimConfig config = Bench::module("4.1", false);
    config.module.baud = 115200;
    Bench b(config);
    ASSERT_EQ(b.unit.setBaudRate(9600), FT_OK);
    EXPECT_EQ(b.exchange(":\r"), ":\r");
    ASSERT_EQ(b.unit.setBaudRate(115200), FT_OK);
    EXPECT_EQ(b.exchange(":\r"), ":\rHW4.1FW3.5\r\n");
}

TEST(SimDriver, CommandReplies) {
    struct Case {
        const char* hw;
        const char* command;
        const char* reply;
    } cases[] = {
        {"4.1", "READUCC\r", "742\r\nOK\r\n"},    {"2.2", "READUCC\r", "742\r\nOK\r\n"},
        {"6.0", "READUCC\r", "742#OK\r\n"},       {"1.0", "READUCC\r", "1180\rOK\r\n"},
        {"3.0", "READUCC\r", "UNKNOWNORDER\r\n"}, {"4.1", "HWRESET\r", "OK\r\n"},
        {"5.0", "FOO\r", "UNKNOWNORDER\r\n"},     {"4.1", "READADC\r", "UNKNOWNORDER\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hw) + " " + c.command);
        Bench b(Bench::module(c.hw));
        EXPECT_EQ(b.answer(c.command), c.reply);
    }
}

TEST(SimDriver, TelemetryReadings) {
    Bench b(Bench::module("1.0"));
    const std::string adc = b.answer("READADC\r");
    std::size_t fields = 0;
    for (std::size_t p = adc.find("\rOK"); p != std::string::npos; p = adc.find("\rOK", p + 1)) ++fields;
    EXPECT_EQ(fields, 6u) << adc;
    // The reset reply comes after about a second: the configurator waits 1000 ms for it.
    b.link.SendFrame("HWRESET\r");
    EXPECT_EQ(b.link.ReceiveReply(), "HWRESET\r");
    EXPECT_EQ(b.answer("", 1000 - 260), "OK\r\n");
}

// Outside communication mode the module hears only ":"; "END" leaves it, and a command the
// options take away is unknown.
TEST(SimDriver, CommunicationModeAndUnknownCommands) {
    SimConfig config = Bench::module("4.1", false);
    config.module.unknownCommands = {"READUCC"};
    Bench b(config);
    EXPECT_EQ(b.answer("READ\r"), "");
    b.exchange(":\r");
    EXPECT_EQ(b.answer("READUCC\r"), "UNKNOWNORDER\r\n");
    b.exchange("END\r");
    EXPECT_EQ(b.answer("READ\r"), "");
}

TEST(SimDriver, HelloVariantsCarryTheFields) {
    for (HelloStyle s : {HelloStyle::Plain, HelloStyle::Prefixed, HelloStyle::Suffixed}) {
        SimConfig config = Bench::module("5.0", false);
        config.module.hello = s;
        config.module.firmware = "2.2";
        Bench b(config);
        const std::string r = b.answer(":\r");
        EXPECT_EQ(r.substr(r.find("HW") + 2, 8), "5.0FW2.2");
        EXPECT_EQ(r.find("HW") == 0, s != HelloStyle::Prefixed);
        EXPECT_EQ(r.ends_with("FW2.2\r\n"), s != HelloStyle::Suffixed);
    }
}

TEST(SimDriver, Faults) {
    struct Case {
        const char* fault;
        const char* command;
        const char* reply; // after the echo
    } cases[] = {
        {"silent", ":\r", ""},
        {"drop-byte=1", ":\r", "W4.1FW3.5\r\n"},
        {"corrupt-byte=2", ":\r", "HV4.1FW3.5\r\n"},
        {"late", ":\r", ""}, // after the read window
        {"wrong-baud", ":\r", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"},
        {"crc-error", "WRITE\r", "OK\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SimConfig config = Bench::module("4.1");
        ASSERT_EQ(addFault(config.faults, c.fault), "");
        Bench b(config);
        EXPECT_EQ(b.answer(c.command), c.reply);
    }
    SimFaults unused;
    for (const char* bad : {"nak-block=x", "drop-byte=0", "silent=1", "no-such-fault"})
        EXPECT_NE(addFault(unused, bad), "") << bad;
}

TEST(SimDriver, ChecksumAndCrcFaults) {
    SimConfig config = Bench::module("4.1");
    ASSERT_EQ(addFault(config.faults, "bad-checksum"), "");
    ASSERT_EQ(addFault(config.faults, "crc-error"), "");
    Bench b(config);
    EXPECT_TRUE(decodeRead(b.exchange("READ\r"), 4).empty());
    b.answer("WRITE\r");
    EXPECT_EQ(b.answer(dataFrame(4, 1, pattern(29, 0), FrameEncoding::HexText)), "ERCRC\r\n");
}

TEST(SimDriver, LateReplyComesInTheNextWindow) {
    SimConfig config = Bench::module("4.1");
    ASSERT_EQ(addFault(config.faults, "late=600"), "");
    Bench b(config);
    EXPECT_EQ(b.exchange(":\r"), ":\r");
    EXPECT_EQ(b.link.ReceiveReply(), "HW4.1FW3.5\r\n");
}

TEST(SimDriver, HangUpHalfwayThroughAReply) {
    SimConfig config = Bench::module("4.1");
    ASSERT_EQ(addFault(config.faults, "hang-up=READ"), "");
    Bench b(config);
    const std::string r = b.answer("READ\r");
    EXPECT_EQ(r.size(), b.drv.module().readReply(false).size() / 2);
    std::uint32_t count = 1, written = 0;
    EXPECT_EQ(b.drv.listCount(count), FT_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(b.drv.write(reinterpret_cast<const std::uint8_t*>(":\r"), 2, written), FT_IO_ERROR);
}

TEST(SimDriver, ResetInTheMiddleOfAnUpload) {
    SimConfig config = Bench::module("4.1");
    ASSERT_EQ(addFault(config.faults, "reset-upload=1"), "");
    Bench b(config);
    b.answer("FWWRT\r");
    const auto image = pattern(256, 0);
    EXPECT_EQ(b.answer(xmodemBlock(1, image, 0)), "");
    EXPECT_FALSE(b.drv.engine().inCommMode());
    EXPECT_EQ(b.answer(xmodemBlock(2, image, 1)), "");
}

// Bytes travel at the pace of the rate: a read image at 9600 Bd needs 10 bit times a byte.
TEST(SimDriver, BytesArePacedAtTheRate) {
    Bench b(Bench::module("4.1"));
    b.link.setCompatTiming(false);
    b.link.SendFrame("READ\r");
    const std::uint64_t start = b.clock.nowMs();
    ASSERT_TRUE(b.drv.waitReadable(100));
    EXPECT_EQ(b.clock.nowMs() - start, 2u); // the first echoed byte after 1.04 ms
    const std::size_t total = 5 + b.drv.module().readReply(false).size();
    std::vector<std::uint8_t> buf(total + 10);
    std::uint32_t got = 0;
    b.unit.setTimeouts(1000, 150);
    ASSERT_EQ(b.drv.read(buf.data(), static_cast<std::uint32_t>(total), got), FT_OK);
    EXPECT_EQ(got, total);
    const std::uint64_t wire = total * 10'000 / 9600;
    EXPECT_GE(b.clock.nowMs() - start, wire);
    EXPECT_LE(b.clock.nowMs() - start, wire + 20);
}

} // namespace
} // namespace tx

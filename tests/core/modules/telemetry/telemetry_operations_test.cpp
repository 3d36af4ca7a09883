/*
 * Tests telemetry reading and writing against a scripted module on the switch fixture, whose
 * `session`, `host`, `module` and `drv` every test shares. Each operation first sends the
 * handshake `:\r`, which SetUp answers as hardware 1.0 and firmware 1.0. A write then sends
 * `WRITE\r` and the raw record frame, and only a confirmed write saves the settings file and posts
 * one result text. A read parses the module's reply, and on any failure it leaves the passed
 * values as they were.
 */
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_test_support.h"
#include "core/modules/telemetry/telemetry_operations.h"
#include "core/modules/telemetry/telemetry_rules.h"
#include "core/modules/telemetry/telemetry_tables.h"
#include "core/settings/ini_file.h"

#include <filesystem>

namespace tx {
namespace {

namespace fs = std::filesystem;

// The frame as the module takes it: header, record and CRC-8 as raw bytes, then CR.
std::string rawFrame(const std::vector<std::uint8_t>& record) {
    // The header holds type, address and record length: 0x0C is the 12 record bytes, so a frame is
    // 3 + 12 + 1 CRC + CR = 17 bytes.
    std::string bytes{'\x01', '\x01', '\x0C'};
    for (std::uint8_t b : record) bytes.push_back(static_cast<char>(b));
    // The CRC covers header and record only, and the CR comes after it.
    bytes.push_back(static_cast<char>(crc8(bytes)));
    return bytes + "\r";
}

struct TelemetryOperations : test::SwitchFixture {
    BlockValues config{kTelemetryConfig};
    // The process id keeps test runs that share one temp directory apart.
    fs::path dir = fs::temp_directory_path() / ("telemetry_ops_" + std::to_string(::getpid()));
    fs::path settings = dir / "ostrel_v10.ini";

    void SetUp() override {
        test::SwitchFixture::SetUp();
        host.page = 10;
        // The write and read tests rely on hardware 1.0 being accepted; WrongHardwareIsRefused
        // replaces this answer.
        module.on(":\r", "HW1.0FW1.0\r\n");
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(TelemetryOperations, WriteSendsTheWholeRawFrameEvenWithACarriageReturnInside) {
    // DefAltitude sits at record bytes 10–11 low byte first, so 269 = 0x010D puts 0x0D at frame
    // index 3 + 10 = 13.
    config.set(tm10::DefAltitude, 269); // low byte 0x0D
    const std::string frame = rawFrame(config.pack());
    ASSERT_EQ(frame.size(), 17u);
    ASSERT_EQ(frame[13], '\r');
    module.on("WRITE\r", "whatever\r\n"); // the reply to WRITE is not looked at
    // Answers match the written bytes exactly, so this reply comes only if the frame went out as
    // one write, not cut at its inner CR.
    module.on(frame, "#OKWRT\r\n");

    const TelemetryOperationResult r = writeTelemetryConfig(session, host, config, settings);
    EXPECT_EQ(r.code, kResultConfigWritten);
    EXPECT_EQ(sent(), (std::vector<std::string>{":\r", "WRITE\r", frame}));
    EXPECT_EQ(IniFile::load(settings).readInt("Configuration", "DefAltitude", 0), 269);
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_EQ(host.results[0].text, "Konfigurace byla úspěšně zapsána !");
}

TEST_F(TelemetryOperations, WriteRepliesAndTheSettingsFile) {
    const std::string frame = rawFrame(config.pack());
    struct Case {
        const char* reply;
        std::uint8_t code;
    };
    // The refusal wins over the CRC word, the CRC word over the confirmation.
    const Case cases[] = {
        {"#ERVER#ERCRC\r\n", 31}, {"#ERCRC#OKWRT\r\n", 21}, {"OKWRT\r\n", 23}, {"", 23}, {"#OKWRT\r\n", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Answers for one written string are used in turn, so the old one is erased to give each
        // case only its own reply.
        module.answers.erase(frame);
        module.on(frame, c.reply);
        EXPECT_EQ(writeTelemetryConfig(session, host, config, settings).code, c.code);
        // The confirmed case is last, so every earlier case checks a settings file that no write
        // has created yet.
        EXPECT_EQ(fs::exists(settings), c.code == kResultConfigWritten);
    }
}

TEST_F(TelemetryOperations, RefusedWritesSendNothing) {
    // This relies on the fields from IntTemp to Vario being numbered in a row; all of them zero is
    // the refused configuration.
    for (int f = tm10::IntTemp; f <= tm10::Vario; ++f) config.set(f, 0);
    TelemetryOperationResult r = writeTelemetryConfig(session, host, config, settings);
    EXPECT_EQ(r.warning, std::string(kNoMeasurementWarning));
    EXPECT_EQ(r.code, 0);
    // The refusal comes before the handshake, so not even `:\r` is written.
    EXPECT_TRUE(drv.writes.empty());
    EXPECT_TRUE(host.events.empty());
}

TEST_F(TelemetryOperations, WrongHardwareIsRefused) {
    module.answers.clear();
    module.on(":\r", "HW4.1FW3.5\r\n");
    EXPECT_EQ(readTelemetryConfig(session, host, config).code, kResultWrongHardware);
    EXPECT_EQ(writeTelemetryConfig(session, host, config, settings).code, kResultWrongHardware);
    EXPECT_FALSE(fs::exists(settings));
}

TEST_F(TelemetryOperations, ReadRepliesAsATable) {
    std::vector<std::uint8_t> memory(95, 0);
    const std::vector<std::uint8_t> record{1, 0, 1, 0, 1, 0, 1, 0, 3, 1, 0xB8, 0x0B};
    std::copy(record.begin(), record.end(), memory.begin());
    // The reply covers 96 bytes: 95 of memory and this byte.
    memory.push_back(0x9C); // the oscillator byte the module sends after its memory

    struct Case {
        const char* what;
        std::string reply;
        std::uint8_t code;
    };
    const Case cases[] = {
        {"good", test::readReply(memory, 3), kResultConfigRead},
        {"no echo", test::readReply(memory, 3).substr(5), kResultConfigRead},
        {"empty", "", kResultNoReply},
        {"echo only", "READ\r", kResultNoReply},
        {"bad sum", test::readReply(memory, 3, 1), kResultChecksum},
        // Every byte zero sums to its zero checksum: nothing there to trust.
        {"all zero", test::readReply(std::vector<std::uint8_t>(96, 0), 3), kResultChecksum},
        // Fewer bytes than the record and its checksum.
        {"short", test::readReply(std::vector<std::uint8_t>(record.begin(), record.begin() + 11), 3),
         kResultNoReply},
        {"garbled", "READ\rZZ\r\nOK\r\n", kResultChecksum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh block per case lets a failed read be compared with untouched defaults.
        BlockValues read(kTelemetryConfig);
        module.answers.erase("READ\r");
        module.on("READ\r", c.reply);
        EXPECT_EQ(readTelemetryConfig(session, host, read).code, c.code);
        if (c.code == kResultConfigRead)
            EXPECT_EQ(read.pack(), record);
        else
            EXPECT_EQ(read, BlockValues(kTelemetryConfig)); // the editor's values stay
    }
}

} // namespace
} // namespace tx

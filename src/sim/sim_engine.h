#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/sim_config.h"
#include "sim/sim_module.h"

namespace tx {

// The module side of the protocol on a bus, free of any transport: bytes the PC sends go in with
// the time they were handed to the line and the rate the PC's side is set to; the bytes that come
// back (the bus echo and the module's replies) come out with the time they reach the PC. Both
// fronts, the in-process SimDriver and the pty server, drive one engine; times are microseconds on
// the front's clock.
//
// The wire is modelled byte by byte: a byte takes 10 bit times (8N1) at the rate of its sender.
// The module hears only bytes sent at the rate it listens at; its replies leave at its own rate,
// and a PC set to another rate when they arrive receives them garbled (as 0xFF). Every byte then passes the
// converter of SimLine, which hands it on in a USB packet. Not thread-safe: one front owns it.
//
// What the module answers (each command word ends with CR; reply words end with CR LF):
//   ":"        the "HW"/"FW" answer of SimModule::helloReply; enters communication mode. Outside
//              it the module hears only ":" (and the telemetry module's "FWWRT").
//   "END"      "OK", leaves communication mode.
//   "READ"     SimModule::readReply.
//   "WRITE"    "OK", then takes one data frame (hexadecimal text to CR, or binary of the length
//              its header gives) and answers the judgement word after the EEPROM time.
//   "READUCC"  SimModule::uccReply (telemetry, sound, generations 4 and 6).
//   "READADC"  SimModule::adcReply (telemetry).
//   "HWRESET"  "OK" (telemetry after about a second), then restarts.
//   "FWWRT"    generations 4 and 6, and the sound module when it accepts: a lone NAK (0x15), then
//              XMODEM blocks answered by ACK/NAK and EOT by ACK, after which the module restarts.
//              The sound module otherwise "UNSUPPORTED"; any of them "EREFB" when uploads are
//              refused. Telemetry: "OK", then its boot loader listens at 115200 Bd and answers the
//              PC's ACK with "TlmBoot 1.0" CR LF and a NAK.
//   anything else, or a command the options take away: "UNKNOWNORDER".
class SimEngine {
public:
    explicit SimEngine(const SimConfig& config);

    SimModule& module() { return module_; }
    const SimConfig& config() const { return config_; }

    // Hands `bytes` to the line at `atUs`, sent at `baud`. A write made while an earlier one is
    // still on the wire queues behind it.
    void receive(std::uint64_t atUs, std::string_view bytes, std::uint32_t baud);

    // Time the earliest byte still to come back reaches the PC, if any.
    std::optional<std::uint64_t> nextOutputUs() const;
    // The rate the PC's side is set to now; bytes sent at another rate reach it garbled.
    void setPcBaud(std::uint32_t baud) { pcBaud_ = baud; }

    // Removes and returns the bytes that have reached the PC by `nowUs`.
    std::string takeDue(std::uint64_t nowUs);
    // Number of bytes that have reached the PC by `nowUs` and were not taken.
    std::size_t countDue(std::uint64_t nowUs) const;

    // The time the line goes away (the hang-up fault), once that fault has fired.
    std::optional<std::uint64_t> hangUpAtUs() const { return hangUpAt_; }

    // Called with every frame the module takes in (a command word, a data frame, a firmware block)
    // and the time its last byte arrived. Data frames and blocks are given as received.
    using FrameLog = std::function<void(std::uint64_t atUs, std::string_view frame)>;
    void setFrameLog(FrameLog log) { frameLog_ = std::move(log); }
    // Called after a data frame changed the module's memory.
    void setMemoryWritten(std::function<void()> cb) { memoryWritten_ = std::move(cb); }

    bool inCommMode() const { return commMode_; }
    // Blocks taken by the running or last firmware upload.
    int blocksReceived() const { return blocksTaken_; }
    bool uploadFinished() const { return uploadFinished_; }

    // Ten bit times at `baud`, in microseconds.
    static std::uint64_t byteUs(std::uint32_t baud) { return 10'000'000ull / (baud ? baud : 1); }

private:
    enum class Mode { Command, Frame, Xmodem, BootWait };

    void take(std::uint64_t t, std::uint8_t b);
    void command(std::uint64_t t, const std::string& word);
    void frameByte(std::uint64_t t, std::uint8_t b);
    void judgeFrame(std::uint64_t t);
    void xmodemByte(std::uint64_t t, std::uint8_t b);
    void xmodemBlock(std::uint64_t t);
    // The receiver starts afresh: block 1 next, an empty image.
    void startUpload();
    void restart();
    // Schedules a reply that becomes ready at `readyUs`, through the reply faults.
    void reply(std::uint64_t readyUs, std::string bytes, std::string_view forCommand = {});
    void push(std::uint64_t atUs, std::uint8_t byte, std::uint32_t baud);
    // When the converter hands on the packet that starts with pending byte `from`, and how many
    // bytes that packet carries (the bytes before `from` taken as handed on already).
    std::pair<std::uint64_t, std::size_t> nextPacket(std::size_t from) const;
    std::uint32_t listenBaud() const;

    struct Out {
        std::uint64_t at;
        std::uint8_t byte;
        std::uint32_t baud; // the rate it was sent at
    };

    SimConfig config_;
    SimModule module_;
    std::deque<Out> out_; // sorted by the time each byte leaves the wire
    bool firstReplyGiven_ = false;
    std::uint64_t inputFreeUs_ = 0;
    std::uint64_t outputFreeUs_ = 0;
    std::uint32_t pcBaud_ = 9600;
    std::uint64_t lastByteUs_ = 0;
    Mode mode_ = Mode::Command;
    bool commMode_ = false;
    bool bootLoader115200_ = false;
    std::string word_;
    std::vector<std::uint8_t> frame_;
    std::vector<std::uint8_t> block_;
    int expectedBlock_ = 1;
    int blocksTaken_ = 0;
    int naksGiven_ = 0;
    bool uploadFinished_ = false;
    std::uint64_t adcTick_ = 0;
    std::optional<std::uint64_t> hangUpAt_;
    FrameLog frameLog_;
    std::function<void()> memoryWritten_;
};

} // namespace tx

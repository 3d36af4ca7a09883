/*
 * Simulates a module on a serial bus against a timeline in microseconds. receive places each PC
 * byte on the wire, echoes it into the output queue and, when its rate matches the listening rate,
 * feeds it to take, which dispatches by mode to command words, data frames, XMODEM blocks or the
 * boot-loader wait. Every answer goes through reply, which applies the configured faults and
 * delays and pushes bytes into out_, kept sorted by arrival. nextPacket groups that queue into
 * converter packets, which takeDue and countDue drain or count. restart returns the protocol to
 * command mode but keeps memory, the queue and the upload counters.
 */
#include "sim/sim_engine.h"

#include <algorithm>

#include "core/protocol/hex.h"

namespace tx {

namespace {
constexpr std::uint8_t kSoh = 0x01, kEot = 0x04, kAck = 0x06, kNak = 0x15;
constexpr std::size_t kBlockBytes = 132; // SOH, number, complement, 128 data bytes, checksum
// Command words keep only their last 32 printable characters; older ones are dropped from the
// front.
constexpr std::size_t kMaxWord = 32;
// A hexadecimal frame that grows past 511 characters without a CR is dropped and command mode
// resumes.
constexpr std::size_t kMaxHexFrame = 2 * 255 + 1;

// Configuration milliseconds to microseconds, widened to 64 bits before the multiplication so
// large values do not overflow.
std::uint64_t ms(std::uint32_t v) {
    return std::uint64_t{v} * 1000;
}
} // namespace

SimEngine::SimEngine(const SimConfig& config) : config_(config), module_(config.module) {
    // A module may start already in communication mode, so words other than ":" are heard from the
    // first byte.
    commMode_ = config.module.startInCommMode;
}

std::uint32_t SimEngine::listenBaud() const {
    // The telemetry boot loader listens at 115200 Bd whatever the module's own rate, from its
    // FWWRT until a restart.
    return bootLoader115200_ ? 115200 : module_.baud();
}

void SimEngine::receive(std::uint64_t atUs, std::string_view bytes, std::uint32_t baud) {
    // A rate the front could not tell (0) is one the module does not listen at; the bytes still
    // take the module's byte time on the wire.
    pcBaud_ = baud;
    // At 9600 Bd byteUs gives 10000000/9600 = 1041 µs, so three bytes handed over at 0 end at
    // 1041, 2082 and 3123 µs; each byte is timed at the moment its last bit is on the wire.
    const std::uint64_t bt = byteUs(baud ? baud : module_.baud());
    // A write starts no earlier than the end of the previous one, so overlapping writes queue
    // rather than interleave.
    std::uint64_t t = std::max(atUs, inputFreeUs_);
    for (char ch : bytes) {
        t += bt;
        // Once the hang-up fault has fired, bytes after that moment never reach the line, so
        // neither the echo nor the module sees them.
        if (hangUpAt_ && t >= *hangUpAt_) break;
        const auto b = static_cast<std::uint8_t>(ch);
        // The echo carries the sender's rate, so it reaches the PC garbled if the PC has switched
        // rates by then.
        if (config_.echo) push(t, b, baud);
        if (baud == listenBaud()) take(t, b);
    }
    inputFreeUs_ = t;
}

std::pair<std::uint64_t, std::size_t> SimEngine::nextPacket(std::size_t from) const {
    const SimLine& line = config_.line;
    const std::uint64_t first = out_[from].at;
    // With no latency each byte is its own packet, handed on the moment it leaves the wire.
    if (line.latencyMs == 0) return {first, 1};
    const std::uint64_t period = ms(line.latencyMs);
    const std::uint64_t phase = line.phaseUs % period;
    const std::uint64_t tick =
        first <= phase ? phase : phase + (first - phase + period - 1) / period * period;
    const std::size_t full = std::max<std::size_t>(1, line.packetBytes);
    // A packet filled to packetBytes leaves as soon as its last byte arrives, without waiting for
    // the tick.
    if (out_.size() - from >= full && out_[from + full - 1].at <= tick)
        return {out_[from + full - 1].at, full};
    std::size_t count = 0;
    while (from + count < out_.size() && count < full && out_[from + count].at <= tick) ++count;
    return {tick, count};
}

std::optional<std::uint64_t> SimEngine::nextOutputUs() const {
    if (out_.empty()) return std::nullopt;
    return nextPacket(0).first;
}

// Drains whole packets in order while each one's hand-on time is not after nowUs; a packet is
// never split.
std::string SimEngine::takeDue(std::uint64_t nowUs) {
    std::string s;
    while (!out_.empty()) {
        const auto [at, count] = nextPacket(0);
        if (at > nowUs) break;
        for (std::size_t i = 0; i < count; ++i) {
            // A byte sent at another rate than the PC's side is set to now arrives garbled.
            const Out& o = out_.front();
            s.push_back(static_cast<char>(o.baud == pcBaud_ ? o.byte : 0xFF));
            out_.pop_front();
        }
    }
    return s;
}

// Walks the same packets as takeDue without removing them, each starting after the previous one,
// so both agree on what is due.
std::size_t SimEngine::countDue(std::uint64_t nowUs) const {
    std::size_t n = 0;
    while (n < out_.size()) {
        const auto [at, count] = nextPacket(n);
        if (at > nowUs) break;
        n += count;
    }
    return n;
}

void SimEngine::push(std::uint64_t atUs, std::uint8_t byte, std::uint32_t baud) {
    // upper_bound keeps bytes of equal time in the order pushed, so an echo and a reply byte at
    // the same instant keep their sequence.
    auto pos = std::upper_bound(out_.begin(), out_.end(), atUs,
                                [](std::uint64_t v, const Out& o) { return v < o.at; });
    out_.insert(pos, Out{atUs, byte, baud});
}

void SimEngine::take(std::uint64_t t, std::uint8_t b) {
    // The module's receive time-outs: a frame that does not come (or stalls) is given up, as is a
    // stalled firmware block; a boot loader left alone for long gives up the upload and restarts.
    const std::uint64_t silence = t - lastByteUs_;
    // lastByteUs_ starts at 0, so the first byte's silence is its own time; only Frame, Xmodem and
    // BootWait act on silence.
    const std::uint64_t timeout = ms(config_.timing.frameTimeoutMs);
    if (mode_ == Mode::Frame && silence > timeout) {
        frame_.clear();
        mode_ = Mode::Command;
    } else if ((mode_ == Mode::Xmodem || mode_ == Mode::BootWait) && silence > 10 * timeout) {
        restart();
    } else if (mode_ == Mode::Xmodem && silence > timeout) {
        block_.clear();
    }
    lastByteUs_ = t;
    switch (mode_) {
    case Mode::Command:
        // A CR ends a word and a bare CR is ignored; word_ is swapped out first so it is already
        // empty for the next word while command runs.
        if (b == '\r') {
            std::string w;
            w.swap(word_);
            if (!w.empty()) command(t, w);
        } else if (b >= 0x20 && b < 0x7F) {
            word_.push_back(static_cast<char>(b));
            if (word_.size() > kMaxWord) word_.erase(0, 1);
        }
        break;
    case Mode::Frame:
        frameByte(t, b);
        break;
    case Mode::Xmodem:
        xmodemByte(t, b);
        break;
    case Mode::BootWait:
        if (b == kAck) {
            if (frameLog_) frameLog_(t, "\x06");
            // startUpload leaves bootLoader115200_ set, so the banner and NAK go out at 115200 Bd.
            startUpload();
            reply(t + ms(config_.timing.commandMs), std::string("TlmBoot 1.0\r\n") + static_cast<char>(kNak));
        }
        break;
    }
}

void SimEngine::command(std::uint64_t t, const std::string& w) {
    if (frameLog_) frameLog_(t, w + "\r");
    const std::uint8_t type = module_.type().typeCode;
    const bool telemetry = type == 0x01;
    // Outside communication mode any other word is dropped without a reply, even one the module
    // does not know.
    if (!commMode_ && w != ":" && !(telemetry && w == "FWWRT")) return;
    const std::uint64_t ready = t + ms(config_.timing.commandMs);
    // The knows check comes before any dispatch, so a removed ":" or FWWRT also draws
    // UNKNOWNORDER.
    if (!module_.knows(w)) {
        reply(ready, "UNKNOWNORDER\r\n", w);
        return;
    }
    // READUCC and FWWRT exist only on these four types; on the others they fall through to the
    // final UNKNOWNORDER.
    const bool measures = type == 0x01 || type == 0x02 || type == 0x04 || type == 0x06;
    if (w == ":") {
        commMode_ = true;
        reply(ready, module_.helloReply(), w);
    } else if (w == "END") {
        commMode_ = false;
        reply(ready, "OK\r\n", w);
    } else if (w == "READ") {
        reply(t + ms(config_.timing.readMs), module_.readReply(config_.faults.badChecksum), w);
    } else if (w == "WRITE") {
        reply(ready, "OK\r\n", w);
        mode_ = Mode::Frame;
        frame_.clear();
    } else if (w == "READUCC" && measures) {
        reply(ready, module_.uccReply(), w);
    } else if (w == "HWRESET") {
        // The reply is queued before restart, so it still leaves at the rate in force; restart
        // then leaves communication mode and re-arms the first-reply delay.
        reply(telemetry ? t + ms(config_.timing.telemetryResetMs) : ready, "OK\r\n", w);
        restart();
    } else if (w == "READADC" && telemetry) {
        // adcTick_ counts readings so successive READADC values drift.
        reply(ready, module_.adcReply(adcTick_++), w);
    } else if (w == "FWWRT" && measures) {
        if (config_.module.refuseUpload) {
            reply(ready, "EREFB\r\n", w);
        } else if (type == 0x02 && config_.module.soundUpload == SoundUpload::Unsupported) {
            reply(ready, "UNSUPPORTED\r\n", w);
        } else if (telemetry) {
            // The boot loader takes over at 115200 Bd and waits for the PC's ACK.
            reply(ready, "OK\r\n", w);
            // Set after reply, so this OK still leaves at the module's own rate and only later
            // bytes use 115200.
            mode_ = Mode::BootWait;
            bootLoader115200_ = true;
        } else {
            // Other measuring types go straight into XMODEM; the lone NAK invites the first block.
            startUpload();
            reply(ready, std::string(1, static_cast<char>(kNak)), w);
        }
    } else {
        reply(ready, "UNKNOWNORDER\r\n", w);
    }
}

void SimEngine::frameByte(std::uint64_t t, std::uint8_t b) {
    frame_.push_back(b);
    // For a binary frame frame_[2] is the length byte and the frame is whole at length + 5 bytes,
    // e.g. 17 bytes for length 12; judgeFrame drops the last of them before judging.
    if (module_.type().encoding == FrameEncoding::Binary) {
        // The length comes from the header, so a CR inside the data is data.
        if (frame_.size() >= 3 && frame_.size() == std::size_t{frame_[2]} + 5) judgeFrame(t);
    } else if (b == '\r') {
        judgeFrame(t);
    } else if (frame_.size() > kMaxHexFrame) {
        frame_.clear();
        mode_ = Mode::Command;
    }
}

void SimEngine::judgeFrame(std::uint64_t t) {
    const std::string raw(frame_.begin(), frame_.end());
    if (frameLog_) frameLog_(t, raw);
    // Command mode resumes whatever the verdict, so each WRITE takes exactly one frame.
    mode_ = Mode::Command;
    std::vector<std::uint8_t> bytes;
    bool garbled = false;
    if (module_.type().encoding == FrameEncoding::Binary) {
        bytes.assign(frame_.begin(), frame_.end() - 1);
    } else {
        // The CR is not hex text; an odd count means a half pair, which forces the CRC verdict,
        // and the unpaired last character is ignored.
        const std::size_t chars = frame_.size() - 1;
        garbled = chars % 2 != 0;
        for (std::size_t i = 0; i + 1 < chars; i += 2)
            bytes.push_back(hexPairValue(static_cast<char>(frame_[i]), static_cast<char>(frame_[i + 1])));
    }
    frame_.clear();
    SimModule::Judgement j = module_.judgeFrame(bytes, config_.faults.crcError || garbled);
    std::uint64_t busy = ms(config_.timing.commandMs);
    if (j.written) {
        std::uint32_t service = config_.timing.serviceWriteMs;
        if (!service) {
            // Long enough that the reply misses the receive window the echo of the frame opens, where
            // the configurator takes a second one; short enough for those that take only one.
            const std::uint8_t type = module_.type().typeCode;
            service = type == 0x01 ? 120 : type == 0x06 ? 250 : 300;
        }
        // A whole service block takes the fixed service time; any other written frame takes
        // command time plus EEPROM time per byte, e.g. 20 ms + 5 ms × 12 = 80 ms. Rejected frames
        // answer after the command time.
        busy = j.serviceBlock
                   ? ms(service)
                   : busy + ms(config_.timing.eepromMsPerByte) * static_cast<std::uint64_t>(j.length);
    }
    reply(t + busy, j.word + "\r\n", "WRITE");
    // The callback runs after the reply is queued and only when memory changed.
    if (j.written && memoryWritten_) memoryWritten_();
}

void SimEngine::xmodemByte(std::uint64_t t, std::uint8_t b) {
    // Between blocks only SOH starts a block and EOT ends the upload; any other byte is ignored.
    if (block_.empty()) {
        if (b == kSoh) {
            block_.push_back(b);
        } else if (b == kEot) {
            if (frameLog_) frameLog_(t, "\x04");
            uploadFinished_ = true;
            reply(t + ms(config_.timing.commandMs), std::string(1, static_cast<char>(kAck)), "FWWRT");
            // The ACK is queued before restart, so for telemetry it goes at the boot loader's
            // rate; the image and counters survive the restart for blocksReceived and
            // uploadFinished.
            restart();
        }
        return;
    }
    block_.push_back(b);
    if (block_.size() == kBlockBytes) xmodemBlock(t);
}

void SimEngine::xmodemBlock(std::uint64_t t) {
    const std::uint8_t number = block_[1];
    std::uint8_t sum = 0;
    // Additive checksum, mod 256, of the 128 data bytes at indices 3 to 130, compared with index
    // 131.
    for (std::size_t i = 3; i < 131; ++i) sum = static_cast<std::uint8_t>(sum + block_[i]);
    if (frameLog_) frameLog_(t, std::string(block_.begin(), block_.end()));
    const bool valid = block_[2] == static_cast<std::uint8_t>(255 - number) && sum == block_[131];
    // Block numbers wrap at 256, so after block 255 the sender's 0 is expected.
    const auto expected = static_cast<std::uint8_t>(expectedBlock_ & 0xFF);
    const std::uint64_t ready = t + ms(config_.timing.blockMs);
    std::uint8_t answer = kNak;
    if (valid && number == expected) {
        const SimFaults& f = config_.faults;
        // The nakBlock fault NAKs that block nakTimes times in a row before taking it; naksGiven_
        // resets once a block is stored.
        if (f.nakBlock == blocksTaken_ + 1 && naksGiven_ < f.nakTimes) {
            ++naksGiven_;
        } else {
            auto& image = module_.firmwareImage();
            image.insert(image.end(), block_.begin() + 3, block_.begin() + 131);
            ++blocksTaken_;
            ++expectedBlock_;
            naksGiven_ = 0;
            // The resetAfterBlocks fault restarts right after storing that block and sends no
            // answer at all.
            if (f.resetAfterBlocks && blocksTaken_ == f.resetAfterBlocks) {
                block_.clear();
                restart();
                return;
            }
            answer = kAck;
        }
    } else if (valid && number == static_cast<std::uint8_t>(expected - 1)) {
        answer = kAck; // the sender missed our ACK and repeats the block: take it once only
    }
    block_.clear();
    reply(ready, std::string(1, static_cast<char>(answer)), "FWWRT");
}

void SimEngine::startUpload() {
    mode_ = Mode::Xmodem;
    expectedBlock_ = 1;
    blocksTaken_ = 0;
    naksGiven_ = 0;
    uploadFinished_ = false;
    module_.firmwareImage().clear();
    block_.clear();
}

void SimEngine::restart() {
    firstReplyGiven_ = false;
    mode_ = Mode::Command;
    commMode_ = false;
    bootLoader115200_ = false;
    word_.clear();
    frame_.clear();
    block_.clear();
}

void SimEngine::reply(std::uint64_t readyUs, std::string bytes, std::string_view forCommand) {
    const SimFaults& f = config_.faults;
    // A silent module or a line already hung up produces nothing, and firstReplyGiven_ stays
    // unset.
    if (f.silent || hangUpAt_) return;
    // Fault positions are 1-based and past-the-end positions do nothing; corruption flips bit 0
    // before any drop, so dropByte counts positions in the corrupted text.
    if (f.corruptByte > 0 && static_cast<std::size_t>(f.corruptByte) <= bytes.size())
        bytes[static_cast<std::size_t>(f.corruptByte) - 1] ^= 0x01;
    if (f.dropByte > 0 && static_cast<std::size_t>(f.dropByte) <= bytes.size())
        bytes.erase(static_cast<std::size_t>(f.dropByte) - 1, 1);
    const bool hangUp = !f.hangUpOn.empty() && forCommand == f.hangUpOn;
    // The hang-up fault sends only the first half (2 of 4 bytes for OK CR LF) and then ends the
    // line one byte time after the last.
    if (hangUp) bytes.resize(bytes.size() / 2);
    std::uint32_t outBaud = listenBaud();
    // wrongBaud 1 swaps the rate between 9600 and 115200; any other nonzero value is the rate
    // used.
    if (f.wrongBaud == 1)
        outBaud = outBaud == 9600 ? 115200 : 9600;
    else if (f.wrongBaud)
        outBaud = f.wrongBaud;
    const std::uint64_t bt = byteUs(outBaud);
    const SimTiming& timing = config_.timing;
    std::uint64_t late = ms(f.lateMs);
    // The first reply after construction or restart is also delayed by lateFirstMs.
    if (!firstReplyGiven_) late += ms(timing.lateFirstMs);
    firstReplyGiven_ = true;
    const bool pauses = timing.pauseMs > 0 && (timing.pauseOn.empty() || forCommand == timing.pauseOn);
    // A reply starts at ready time plus delay but never before the previous reply has left, so
    // replies never overlap on the wire.
    std::uint64_t t = std::max(readyUs + late, outputFreeUs_);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The pause falls before the middle byte, e.g. before index 2 of a 4-byte reply.
        if (pauses && i == bytes.size() / 2) t += ms(timing.pauseMs);
        t += bt;
        push(t, static_cast<std::uint8_t>(bytes[i]), outBaud);
    }
    outputFreeUs_ = t;
    if (hangUp) hangUpAt_ = t + bt;
}

} // namespace tx

/*
 * Holds one virtual module's identity and data memory and builds the texts it answers, leaving
 * timing and the bus to the engine. The constructor checks the hardware version against the known
 * module types, fills in a default firmware and rate, and lays out the factory memory for the
 * type. The read reply dumps that memory as hexadecimal with an additive checksum, and judgeFrame
 * checks a data frame's length, CRC, type and range before writing it into the same memory, which
 * the next read then reports.
 */
#include "sim/sim_module.h"

#include <cmath>
#include <stdexcept>

#include "core/protocol/crc8.h"
#include "core/protocol/hex.h"

namespace tx {

namespace {

// The newest firmware the configurator accepts for each hardware version, so that a module made
// without a firmware option passes the version gate.
std::string defaultFirmware(std::string_view hw) {
    // Hardware strings that match none of these get 1.0.
    if (hw == "1.0") return "1.0";
    if (hw.starts_with("2.")) return "4.0";
    if (hw.starts_with("3.")) return "6.3";
    if (hw.starts_with("4.")) return "3.5";
    if (hw == "5.0") return "2.3";
    return "1.0";
}

// Callers must keep address plus the number of bytes within 256.
void put(std::array<std::uint8_t, 256>& m, int address, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) m[static_cast<std::size_t>(address++)] = b;
}

// Inclusive at both ends: fill(m, 20, 31, v) sets 12 bytes.
void fill(std::array<std::uint8_t, 256>& m, int from, int to, std::uint8_t value) {
    for (int a = from; a <= to; ++a) m[static_cast<std::size_t>(a)] = value;
}

// A switch program of 20 steps that lights the outputs one after another, 100 ms a step.
void putChaser(std::array<std::uint8_t, 256>& m, int outputs) {
    // Step k at address 48 + k lights bit k mod outputs; with 4 outputs the steps run 1, 2, 4, 8,
    // 1 and so on.
    for (int k = 0; k < 20; ++k)
        m[static_cast<std::size_t>(48 + k)] = static_cast<std::uint8_t>(1u << (k % outputs));
    put(m, 68, {20, 0, 0});
}

} // namespace

SimModule::SimModule(const SimModuleOptions& options) : options_(options), hardware_(options.hardware) {
    // Throws before anything else is derived, so type_ is never null afterwards.
    type_ = moduleTypeForHardware(hardware_);
    if (!type_) throw std::invalid_argument("unknown hardware version: " + hardware_);
    firmware_ = options.firmware.empty() ? defaultFirmware(hardware_) : options.firmware;
    // Only the length is checked, so any three characters pass.
    if (firmware_.size() != 3)
        throw std::invalid_argument("a firmware version has three characters: " + firmware_);
    // Telemetry (0x01) and generation 6 (0x06) default to 115200 Bd, the others to 9600; an
    // explicit option wins but must still be one of the two.
    baud_ =
        options.baud ? options.baud : (type_->typeCode == 0x01 || type_->typeCode == 0x06 ? 115200 : 9600);
    if (baud_ != 9600 && baud_ != 115200)
        throw std::invalid_argument("the module listens at 9600 or 115200 Bd");
    // oscillator_ already holds its default from its initializer here, so the factory memory
    // carries it.
    memory_ = factoryMemory(*type_, oscillator_);
}

std::array<std::uint8_t, 256> SimModule::factoryMemory(const ModuleType& type, std::uint8_t osc) {
    std::array<std::uint8_t, 256> m{};
    m.fill(0xFF); // erased EEPROM
    // Set after the fill; reads start at address 1, so this byte is never reported.
    m[0] = 0;
    // Wraps mod 256: an oscillator of 20 gives 249.
    const auto minus27 = static_cast<std::uint8_t>(osc - 27);
    switch (type.typeCode) {
    case 0x01: // telemetry: protocol 0, all measurements sent, averaging 2, no default altitude
        put(m, 1, {0, 1, 1, 1, 1, 1, 1, 1, 2, 0, 0, 0});
        // ADC calibration: voltage 1023 counts = 20.00 V; current 0..1023 counts = -50.0..50.0 A
        put(m, 0x20, {0xFF, 0x03, 0xD0, 0x07, 0x00, 0x00, 0xFF, 0x03, 0xF4, 0x01, 0xF4, 0x01});
        break;
    case 0x02: // sound: the form's start values
        put(m, 1, {0, 1, 1, 1, 1, 0, 0, 45, 0, 100, 100, 1, 1, 0, 0, 0, 0, 0, 0});
        fill(m, 20, 31, 0x1A);
        put(m, 32, {0, 0x1A, 0, 2, 4, 4, 4, 4, 0, 0});
        // Overwrites the last three filler bytes at 29 to 31.
        put(m, 29, {0, 0x2C, 0x03}); // no overvoltage yet; highest voltage seen 8.12 V
        break;
    case 0x03: // switch generation 3
        put(m, 1, {1, 1, 1, 1, 1, 0, 1, 0, 2, 0, 4, 4});
        putChaser(m, 4);
        break;
    case 0x04: // switch generation 4
        put(m, 1, {0, 1, 1, 1, 1, 1, 0, 45, 0, 1, 0, 0, 0});
        fill(m, 14, 21, 0x1A);
        put(m, 22, {0, 0, 2, 0, 4, 4, 4, 4});
        putChaser(m, 6);
        m[71] = 0x1A;
        m[72] = 0x1A;
        break;
    case 0x05: // switch generation 5
        put(m, 1, {0, 1, 1, 1, 0x1A, 0, 2, 0, 4, 4});
        putChaser(m, 2);
        break;
    case 0x06: // switch generation 6: configuration, BASIC table, EXPERT table with only row 1 in use
        put(m, 1, {0, 0, 0, 1, 1, 0, 45, 0, 0});
        fill(m, 10, 15, 0x1B);
        put(m, 16, {0, 1, 0, 175, 50});
        fill(m, 21, 29, 0x00);
        fill(m, 32, 95, 0x1A); // the BASIC filler
        // Each of the eight 8-byte entries at 32 to 95 gets its number, a low/high flag and a
        // threshold; the zero lands at offset 3 for outputs 1 and 2 and offset 4 for the rest.
        for (std::uint8_t k = 1; k <= 8; ++k) {
            const int entry = 32 + 8 * (k - 1);
            const bool low = k >= 5; // outputs 5..8 switch below 1250 µs, the others above 1750 µs
            put(m, entry,
                {k, low ? std::uint8_t{1} : std::uint8_t{0}, low ? std::uint8_t{125} : std::uint8_t{175}});
            m[static_cast<std::size_t>(entry + (k <= 2 ? 3 : 4))] = 0; // no PWM, no flashing
        }
        fill(m, 96, 239, 0x1B); // rows not in use
        // Written after the 0x1B fill, so 96 to 101 hold the one row in use.
        put(m, 96, {1, 1, 90, 130, 0, 0});
        // Generation 6 returns here, so its oscillator bytes sit at 30 and 31 and addresses 44 to
        // 47 keep their earlier values.
        put(m, 30, {osc, minus27});
        return m;
    default:
        break;
    }
    put(m, 44, {0, 0}); // no voltage correction
    put(m, 46, {osc, minus27});
    return m;
}

bool SimModule::knows(std::string_view command) const {
    // A command is known unless listed in unknownCommands; the match is exact and case-sensitive.
    return !options_.unknownCommands.contains(std::string(command));
}

std::string SimModule::helloReply() const {
    // The fields read HW then FW with no separator, e.g. HW2.1FW4.0; the style only adds a line
    // before them or text after them.
    const std::string fields = "HW" + hardware_ + "FW" + firmware_;
    switch (options_.hello) {
    case HelloStyle::Prefixed:
        return "TXM READY\r\n" + fields + "\r\n";
    case HelloStyle::Suffixed:
        return fields + " SN00417\r\n";
    case HelloStyle::Plain:
        break;
    }
    return fields + "\r\n";
}

std::string SimModule::readReply(bool corruptChecksum) const {
    std::string out;
    std::uint8_t sum = 0;
    // With a service block of two bytes 0x10 and 0x20 and oscillator 0xF0 the sum is 0x120, kept
    // as 0x20, giving 1020F020 before the trailer; corruptChecksum adds 1 to the sum only.
    for (int a = 1; a <= type_->serviceBlockLength; ++a) {
        appendHex(out, memory_[static_cast<std::size_t>(a)]);
        sum = static_cast<std::uint8_t>(sum + memory_[static_cast<std::size_t>(a)]);
    }
    appendHex(out, oscillator_);
    sum = static_cast<std::uint8_t>(sum + oscillator_);
    appendHex(out, static_cast<std::uint8_t>(sum + (corruptChecksum ? 1 : 0)));
    out += type_->trailerPairs == 4 ? "\r\n#OK#\r\n" : "\r\nOK\r\n";
    return out;
}

std::string SimModule::uccReply() const {
    int cv = options_.supplyCentivolts;
    // A supply option of zero or less takes the type's default, 1180 for telemetry and 742
    // otherwise.
    if (cv <= 0) cv = type_->typeCode == 0x01 ? 1180 : 742;
    const std::string value = std::to_string(cv);
    if (type_->typeCode == 0x06) return value + "#OK\r\n";
    if (type_->typeCode == 0x01) return value + "\rOK\r\n";
    return value + "\r\nOK\r\n";
}

std::string SimModule::adcReply(std::uint64_t tick) const {
    // At tick 0: raw voltage 612 gives 1224000/1023 = 1196 centivolts; raw current 534 gives
    // 230000/1023 = 224 centiamps; temperature 2350 and pressure 98542.
    const double phase = static_cast<double>(tick) / 20.0;
    const int rawVolt = 612 + static_cast<int>(std::lround(6 * std::sin(phase)));
    const int centivolts = rawVolt * 2000 / 1023;
    const int rawCurr = 530 + static_cast<int>(std::lround(4 * std::cos(phase)));
    // Current comes from the offset above 511 counts, and abs drops its sign.
    const int centiamps = std::abs((rawCurr - 511) * 10000 / 1023);
    const int temperature = 2350 + static_cast<int>(std::lround(30 * std::sin(phase / 3)));
    const int pressure = 98530 + static_cast<int>(std::lround(12 * std::cos(phase / 2)));
    // Pads with leading zeros up to width only; longer values stay whole.
    auto field = [](int v, int width) {
        std::string s = std::to_string(v);
        if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
        return s + "\rOK";
    };
    return field(rawVolt, 1) + field(centivolts, 3) + field(rawCurr, 1) + field(centiamps, 3) +
           field(temperature, 4) + field(pressure, 5) + "\r\n";
}

SimModule::Judgement SimModule::judgeFrame(const std::vector<std::uint8_t>& f, bool forceCrcError) {
    Judgement j;
    // The frame must hold type, address, length, data and CRC, that is the length byte plus 4
    // bytes in all.
    const bool lengthOk = f.size() >= 4 && f.size() == static_cast<std::size_t>(f[2]) + 4;
    // Address and length fall back to 0 for frames too short to hold them, so the prefix and
    // service-block tests can run before validation.
    const int address = f.size() > 1 ? f[1] : 0;
    j.length = f.size() > 2 ? f[2] : 0;
    const bool configBlock = address == 1 && j.length == type_->configLength;
    const std::string prefix = configBlock && (type_->typeCode == 0x01 || type_->typeCode == 0x05) ? "#" : "";
    j.serviceBlock = address == 1 && j.length == type_->serviceBlockLength;
    // Short-circuit order matters: the CRC over all bytes but the last is computed only once the
    // length is consistent, so an empty frame never reaches f.back().
    if (forceCrcError || !lengthOk || crc8(f.data(), f.size() - 1) != f.back()) {
        j.word = prefix + "ERCRC";
        return j;
    }
    // A wrong type code or a range past address 255 is rejected without writing; e.g. address 250
    // with length 8 gives 258.
    if (f[0] != type_->typeCode || address + j.length > 256) {
        j.word = prefix + "ERVER";
        return j;
    }
    for (int i = 0; i < j.length; ++i)
        memory_[static_cast<std::size_t>(address + i)] = f[3 + static_cast<std::size_t>(i)];
    j.written = true;
    j.word = prefix + "OKWRT";
    return j;
}

} // namespace tx

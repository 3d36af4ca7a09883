#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/module_types.h"
#include "sim/sim_config.h"

namespace tx {

// One virtual module: its type, versions, line rate and the 256 bytes of its data memory
// (address 0 is never used), with the texts it answers. No timing and no bus here: SimEngine
// decides when these texts leave. Not thread-safe.
class SimModule {
public:
    // Throws std::invalid_argument when the hardware version belongs to no module type, the
    // firmware version is not three characters or the rate is neither 9600 nor 115200.
    explicit SimModule(const SimModuleOptions& options);

    const ModuleType& type() const { return *type_; }
    const std::string& hardware() const { return hardware_; }
    const std::string& firmware() const { return firmware_; }
    std::uint32_t baud() const { return baud_; }
    const SimModuleOptions& options() const { return options_; }

    std::array<std::uint8_t, 256>& memory() { return memory_; }
    const std::array<std::uint8_t, 256>& memory() const { return memory_; }
    // The oscillator calibration value the module reports after its memory in a read (the
    // reference byte X of generation 6). Factory memory holds it and it minus 27 at the integrity
    // addresses (46/47, or 30/31 for generation 6).
    std::uint8_t oscillator() const { return oscillator_; }
    // The factory image of this type.
    static std::array<std::uint8_t, 256> factoryMemory(const ModuleType& type, std::uint8_t oscillator);

    // Whether the module knows `command` (the per-module options may take commands away).
    bool knows(std::string_view command) const;

    // Reply texts, without echo or timing.
    std::string helloReply() const;
    // The memory from address 1 for the service block's length, the oscillator byte and the
    // additive checksum of all of them, as upper-case hexadecimal pairs, then the trailer: "\r\nOK\r\n"
    // for the modules whose reads end in 3 undecoded pairs, "\r\n#OK#\r\n" for those with 4.
    std::string readReply(bool corruptChecksum) const;
    // "READUCC": the supply voltage in hundredths of a volt, in this type's form:
    //   switch gen. 4, sound   "742" CR LF "OK" CR LF
    //   switch gen. 6          "742#OK" CR LF
    //   telemetry              "1180" CR "OK" CR LF   (one character between value and "OK")
    std::string uccReply() const;
    // "READADC" (telemetry): six fields, each the field text, CR and "OK": raw voltage count,
    // voltage in hundredths of a volt, raw current count, current in hundredths of an ampere (three
    // digits), sensor temperature in hundredths of a degree, pressure in hundredths of a hectopascal.
    // `tick` (the number of earlier readings) lets the values drift slowly.
    std::string adcReply(std::uint64_t tick) const;

    // Judges one data frame (type, address, length, data, CRC as bytes) and writes it when good.
    // Returns the reply word: "OKWRT", "ERCRC" or "ERVER", "#"-prefixed for the configuration
    // block of the telemetry module and of generation 5. `forceCrcError` judges every frame a
    // CRC mismatch. `serviceBlock` tells whether the frame was a whole service block.
    struct Judgement {
        std::string word;
        bool written = false;
        bool serviceBlock = false;
        int length = 0;
    };
    Judgement judgeFrame(const std::vector<std::uint8_t>& frame, bool forceCrcError);

    // The firmware image the last upload left (the blocks as received, padding included).
    std::vector<std::uint8_t>& firmwareImage() { return firmwareImage_; }

private:
    SimModuleOptions options_;
    const ModuleType* type_ = nullptr;
    std::string hardware_;
    std::string firmware_;
    std::uint32_t baud_ = 9600;
    std::uint8_t oscillator_ = 0x9C;
    std::array<std::uint8_t, 256> memory_{};
    std::vector<std::uint8_t> firmwareImage_;
};

} // namespace tx

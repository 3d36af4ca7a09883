#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace tx {

// How the module words its answer to ":". The configurator looks only for the "HW" and "FW"
// fields, so the simulator can surround them with text to test that. Modules in the field add a
// serial number after the versions, so that is the usual answer here.
//   Plain     "HW4.1FW3.5" CR LF
//   Prefixed  "TXM READY" CR LF "HW4.1FW3.5" CR LF
//   Suffixed  "HW4.1FW3.5 SN00417" CR LF
enum class HelloStyle { Plain, Prefixed, Suffixed };

// What the sound module does with "FWWRT": refuse with "UNSUPPORTED", or take an upload.
enum class SoundUpload { Unsupported, Accept };

// The module behind the bus.
struct SimModuleOptions {
    std::string hardware = "4.1";
    std::string firmware;   // empty: the newest firmware the configurator supports for the hardware
    std::uint32_t baud = 0; // 0: the type's usual rate (115200 for telemetry and generation 6, else 9600)
    HelloStyle hello = HelloStyle::Suffixed;
    SoundUpload soundUpload = SoundUpload::Unsupported;
    bool refuseUpload = false;             // "FWWRT" answers "EREFB" (memory not enabled for writing)
    std::set<std::string> unknownCommands; // commands this module answers with "UNKNOWNORDER"
    int supplyCentivolts = 0;              // 0: the type's usual supply voltage
    bool startInCommMode = false;          // as if ":" had already been answered
};

// Processing times of the module, in milliseconds. The defaults are realistic: replies come in the
// receive windows the configurator expects, also with the echo of the bus in front of them.
struct SimTiming {
    std::uint32_t commandMs = 4;       // a command word until its reply starts
    std::uint32_t readMs = 15;         // "READ" until the image starts
    std::uint32_t eepromMsPerByte = 2; // writing a configuration, program or input block
    std::uint32_t serviceWriteMs = 0;  // writing a whole service block; 0: the type's own time
    std::uint32_t telemetryResetMs = 900;
    std::uint32_t blockMs = 8; // flashing one firmware block before its ACK
    // Silence after which the module stops waiting for a data frame or drops a partial firmware
    // block; ten times as much makes the boot loader give up the upload and restart.
    std::uint32_t frameTimeoutMs = 1000;
    // The first reply after the module powers up (or restarts) comes this much later: a module
    // still busy starting answers the first ":" late.
    std::uint32_t lateFirstMs = 0;
    // A pause of `pauseMs` in the middle of the reply to `pauseOn` (every reply when empty), as a
    // module that stops to fetch more of its memory.
    std::uint32_t pauseMs = 0;
    std::string pauseOn = "READ";
};

// The converter between the bus and the PC. An FT232R hands what it received to the PC in USB
// packets: as soon as `packetBytes` are pending, else when its latency timer fires (every
// `latencyMs`, 16 by default, 1 in the driver's low-latency mode). A latency of 0 is an ideal line:
// every byte reaches the PC the moment it leaves the wire.
struct SimLine {
    std::uint32_t latencyMs = 16;
    std::uint32_t packetBytes = 62;
    std::uint32_t phaseUs = 0; // where on the clock the timer's ticks fall (0..latency)
};

// Named faults. Counting is 1-based; 0 means the fault is off.
struct SimFaults {
    int dropByte = 0;         // drop-byte=N: the N-th byte of every reply is lost
    int corruptByte = 0;      // corrupt-byte=N: the N-th byte of every reply has its low bit flipped
    bool badChecksum = false; // bad-checksum: "READ" reports a checksum one too high
    bool crcError = false;    // crc-error: every data frame is judged a CRC mismatch
    std::uint32_t lateMs = 0; // late[=MS]: every reply starts MS later (600 by default)
    bool silent = false;      // silent: the module never answers (the bus still echoes)
    int nakBlock = 0;         // nak-block=N[:K]: firmware block N is refused K times (K = 1)
    int nakTimes = 0;
    int resetAfterBlocks = 0;    // reset-upload=N: the module restarts after taking N blocks
    std::string hangUpOn;        // hang-up[=CMD]: the line goes away halfway through the reply to CMD
    std::uint32_t wrongBaud = 0; // wrong-baud[=RATE]: replies leave at RATE (1: the other of 9600/115200)
};

// Everything that makes up one virtual module on its bus.
struct SimConfig {
    SimModuleOptions module;
    bool echo = true; // a half-duplex bus: every byte the PC sends comes back to it first
    SimTiming timing;
    SimLine line;
    SimFaults faults;
};

// The ideal line: no converter latency and the bare "HW"/"FW" answer; for tests that pin exact
// byte times.
SimConfig idealLine(SimConfig config = {});

// Adds the fault "NAME[=ARG]" to `faults`. Returns an empty string, or why the text is not a fault.
std::string addFault(SimFaults& faults, std::string_view text);

} // namespace tx

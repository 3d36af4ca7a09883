/*
 * Turns text options into simulation settings. addFault parses one "NAME[=ARG]" into SimFaults and
 * sets only that fault's fields, so repeated calls accumulate faults. idealLine gives a copy with
 * zero converter latency and the plain hello answer.
 */
#include "sim/sim_config.h"

#include <charconv>

namespace tx {

namespace {

// Accepts only a whole, positive decimal and leaves value untouched otherwise. "3" passes, while
// "3x", "+3", " 3", "0", "-3" and "" fail.
bool parseCount(std::string_view text, int& value) {
    int v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || p != text.data() + text.size() || v <= 0) return false;
    value = v;
    return true;
}

} // namespace

SimConfig idealLine(SimConfig config) {
    config.line.latencyMs = 0;
    config.module.hello = HelloStyle::Plain;
    return config;
}

std::string addFault(SimFaults& faults, std::string_view text) {
    const std::size_t eq = text.find('=');
    const std::string_view name = text.substr(0, eq);
    const bool hasArg = eq != std::string_view::npos;
    const std::string_view arg = hasArg ? text.substr(eq + 1) : std::string_view{};
    // Built once, then shared by every bad-argument return below.
    const std::string bad = "bad argument for fault " + std::string(name) + ": " + std::string(arg);
    int n = 0;
    if (name == "drop-byte" || name == "corrupt-byte") {
        if (!parseCount(arg, n)) return bad;
        (name == "drop-byte" ? faults.dropByte : faults.corruptByte) = n;
    } else if (name == "bad-checksum" || name == "crc-error" || name == "silent") {
        if (hasArg) return bad;
        (name == "bad-checksum" ? faults.badChecksum
         : name == "crc-error"  ? faults.crcError
                                : faults.silent) = true;
    } else if (name == "late") {
        // With no argument the delay is 600 ms. With one, it must be a positive count.
        n = 600;
        if (hasArg && !parseCount(arg, n)) return bad;
        faults.lateMs = static_cast<std::uint32_t>(n);
    } else if (name == "nak-block") {
        // "nak-block=5" refuses block 5 once, and "nak-block=5:3" refuses it three times. A
        // missing or non-positive count on either side of the colon is rejected.
        const std::size_t colon = arg.find(':');
        int times = 1;
        if (!parseCount(arg.substr(0, colon), n) ||
            (colon != std::string_view::npos && !parseCount(arg.substr(colon + 1), times)))
            return bad;
        faults.nakBlock = n;
        faults.nakTimes = times;
    } else if (name == "reset-upload") {
        if (!parseCount(arg, n)) return bad;
        faults.resetAfterBlocks = n;
    } else if (name == "hang-up") {
        // A bare "hang-up" targets READ. "hang-up=" names an empty command and is rejected.
        faults.hangUpOn = hasArg ? std::string(arg) : "READ";
        if (faults.hangUpOn.empty()) return bad;
    } else if (name == "wrong-baud") {
        n = 0;
        if (hasArg && !parseCount(arg, n)) return bad;
        // A bare "wrong-baud" stores 1, the header's marker for the other of 9600 and 115200.
        faults.wrongBaud = static_cast<std::uint32_t>(n ? n : 1);
    } else {
        return "unknown fault: " + std::string(name) +
               " (drop-byte=N, corrupt-byte=N, bad-checksum, crc-error, late[=MS], silent, "
               "nak-block=N[:K], reset-upload=N, hang-up[=CMD], wrong-baud[=RATE])";
    }
    return {};
}

} // namespace tx

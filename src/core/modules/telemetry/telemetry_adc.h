#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tx {

class OperationHost;
class Session;

// One reading of the telemetry module's "READADC": six fields as the module wrote them — raw
// voltage count, voltage, raw current count, current, pressure-sensor temperature, pressure.
struct AdcFields {
    std::array<std::string, 6> field;
    const std::string& rawVoltage() const { return field[0]; }
    const std::string& rawCurrent() const { return field[2]; }
};

// What one reply to "READADC" CR amounts to.
struct AdcParse {
    std::uint8_t code = 0; // 0 a reading; 22 no reply or no usable reading; 29 "UNKNOWNORDER"
    bool stop = false;     // the code ends the live reading (empty reply, unknown command)
    AdcFields fields;      // valid when code is 0
};

// Parses a reply: a leading "READADC" (the echo) loses its first 8 characters; empty → 22, stop;
// "UNKNOWNORDER" → 29, stop. Otherwise each field is the text before the next "OK" less the one
// separator character in front of it, and the reply continues after that "OK". A reply without
// six such fields, or with a field that is not a whole number (digits with an optional minus),
// is no usable reading: 22, and the reading goes on.
AdcParse parseAdcReply(std::string_view reply);

// The texts of the live-value fields for one reading.
struct AdcView {
    std::string rawVoltage;  // eViewAdcVolt10, as received
    std::string voltage;     // eViewVolt10: "3.45 V", "12.34 V", "0.07 V"
    std::string rawCurrent;  // eViewAdcCurr10, as received
    std::string current;     // eViewCurr10: "1.86 A"
    std::string temperature; // eViewTpress10: "23.50 °C", or with `altitude` "245.123 m"
    std::string pressure;    // eViewPress10: "985.30 hPa"
};
// `altitude`: show the altitude computed from the pressure instead of the sensor temperature.
AdcView adcView(const AdcFields& fields, bool altitude);

// Barometric altitude in metres of a pressure in hectopascals; 0 for a pressure of 0.
double altitudeFromPressure(double hPa);

// Called with every usable reading, on the thread that runs the operation.
using AdcSink = std::function<void(const AdcFields& fields)>;

// The live reading in the operation frame (lock, open, handshake, hardware "1.0"): sends
// "READADC" CR, hands each usable reading to `sink`, waits 100 ms on the clock, and goes on until
// host.stopRequested() (polled before every exchange), an empty reply (22) or "UNKNOWNORDER"
// (29), or — when `maxReadings` is not 0 — that many exchanges. A reply without a usable reading
// leaves 22 as the result and the reading goes on. Returns the final ResultCode: 0 for a reading
// stopped without a fault.
std::uint8_t runLiveAdc(Session& session, OperationHost& host, const AdcSink& sink,
                        std::size_t maxReadings = 0);

// The loop alone, for a caller that runs the operation frame itself: `stop` is polled before every
// exchange; sets session.ResultCode as above.
void liveAdcExchange(Session& session, const std::function<bool()>& stop, const AdcSink& sink,
                     std::size_t maxReadings = 0);

inline constexpr std::uint64_t kAdcCycleDelayMs = 100;

} // namespace tx

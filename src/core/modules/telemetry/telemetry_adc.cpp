/*
 * Reads the telemetry module's live ADC values. liveAdcExchange repeatedly sends READADC, waits
 * until expectAdcReply judges the reply whole, splits it with parseAdcReply and passes each usable
 * set of six fields to the sink. runLiveAdc wraps that loop in the operation frame for the
 * telemetry page. adcView turns one set of fields into display texts by inserting decimal points,
 * and can replace the temperature with an altitude derived from the pressure.
 */
#include "core/modules/telemetry/telemetry_adc.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/link/transport.h"
#include "core/modules/telemetry/telemetry_tables.h"
#include "core/protocol/frames.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/operation_host.h"
#include "core/protocol/reply_expectations.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"

namespace tx {

namespace {

constexpr std::string_view kEcho = "READADC";

// Accepts an optional leading minus followed by at least one digit: "-12" passes, while "-", ""
// and "1.5" fail.
bool wholeNumber(std::string_view s) {
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Left-pads with zeros up to width and never truncates: "7" with width 3 becomes "007".
std::string zeroPadded(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

// A decimal point after the first `count` characters; appended when the text is not that long.
std::string pointAfter(std::string s, std::size_t count) {
    // Inserting at min(count, size) turns "3" with count 2 into "3." instead of indexing past the
    // end.
    s.insert(std::min(count, s.size()), 1, '.');
    return s;
}

// The reply is whole once it holds six "OK" after the echo and the line has ended, or the module
// did not know the word.
ReplyExpectation expectAdcReply() {
    return {[](std::string_view reply) {
        // An UNKNOWNORDER reply is complete once that word ends a line, as wordEndsLine judges, so
        // the caller sees the refusal without waiting for any OK.
        if (reply.find("UNKNOWNORDER") != std::string_view::npos) return wordEndsLine(reply, "UNKNOWNORDER");
        const std::string_view rest = afterEcho(reply, "READADC\r");
        int oks = 0;
        std::size_t last = 0;
        // Counts every OK after the echo and remembers where the last one ends; the reply is whole
        // only with six or more and a line end after the last.
        for (std::size_t at = rest.find("OK"); at != std::string_view::npos; at = rest.find("OK", at + 2)) {
            ++oks;
            last = at + 2;
        }
        return oks >= 6 && lineEndsAfter(rest, last);
    }};
}

} // namespace

AdcParse parseAdcReply(std::string_view reply) {
    AdcParse p;
    // The echo is READADC plus one following character, so eight characters are dropped; min keeps
    // a bare seven-character echo from overrunning.
    if (reply.substr(0, kEcho.size()) == kEcho) reply.remove_prefix(std::min<std::size_t>(8, reply.size()));
    // An empty reply maps to 22 and an unknown command to 29; both set stop, so the live loop
    // ends.
    if (reply.empty() || reply.find("UNKNOWNORDER") != std::string_view::npos) {
        p.code = reply.empty() ? kResultNoReply : kResultUnknownCommand;
        p.stop = true;
        return p;
    }
    for (std::string& field : p.fields.field) {
        const std::size_t ok = reply.find("OK");
        if (ok == std::string_view::npos) {
            p.code = kResultNoReply;
            return p;
        }
        // The character just before each OK is a separator and is left out. An OK at position 0
        // yields an empty field, which the whole-number check then rejects. "1234 OK567 OK" gives
        // "1234", then "567".
        field = std::string(reply.substr(0, ok == 0 ? 0 : ok - 1));
        reply.remove_prefix(ok + 2);
        // A missing OK or a non-numeric field gives 22 without stop, so the live loop keeps
        // reading.
        if (!wholeNumber(field)) {
            p.code = kResultNoReply;
            return p;
        }
    }
    return p;
}

double altitudeFromPressure(double hPa) {
    // A zero pressure, which is also what a failed from_chars leaves, returns 0 rather than a
    // large altitude; at 1013.25 hPa the formula also yields 0.
    if (hPa == 0) return 0;
    return 44330.769230769 * (1 - std::pow(hPa / 1013.25, 0.19019755351682));
}

AdcView adcView(const AdcFields& f, bool altitude) {
    AdcView v;
    v.rawVoltage = f.field[0];
    const std::string volts = zeroPadded(f.field[1], 3);
    // Three digits take the point after the first ("345" gives "3.45 V"), longer texts after the
    // second ("1234" gives "12.34 V"); padding makes "7" read "0.07 V".
    v.voltage = pointAfter(volts, volts.size() == 3 ? 1 : 2) + " V";
    v.rawCurrent = f.field[2];
    v.current = pointAfter(zeroPadded(f.field[3], 3), 1) + " A";
    // The pressure gets its point after three characters, so "98530" becomes "985.30 hPa"; this
    // same text feeds the altitude.
    const std::string pressure = pointAfter(f.field[5], 3);
    v.pressure = pressure + " hPa";
    if (altitude) {
        // Read with a point whatever the process locale says.
        double hPa = 0;
        std::from_chars(pressure.data(), pressure.data() + pressure.size(), hPa);
        v.temperature = fmt::format("{:.3f} m", altitudeFromPressure(hPa));
    } else {
        v.temperature = pointAfter(f.field[4], 2) + " °C";
    }
    return v;
}

void liveAdcExchange(Session& s, const std::function<bool()>& stop, const AdcSink& sink,
                     std::size_t maxReadings) {
    Transport& link = s.transport();
    const ReplyExpectation expect = expectAdcReply();
    for (std::size_t n = 0; maxReadings == 0 || n < maxReadings; ++n) {
        if (stop && stop()) return;
        link.SendFrame(commandWord("READADC"));
        const AdcParse p = parseAdcReply(link.ReceiveReply(&expect));
        // Only a nonzero code is written, so a later good reading does not clear an earlier 22.
        if (p.code != 0) s.ResultCode = p.code;
        if (p.stop) return;
        // Only code 0 readings reach the sink; a 22 reading is skipped and the loop continues.
        if (p.code == 0 && sink) sink(p.fields);
        // No delay follows the last of a bounded run, so maxReadings 3 waits only twice.
        if (maxReadings == 0 || n + 1 < maxReadings) link.Delay(kAdcCycleDelayMs);
    }
}

std::uint8_t runLiveAdc(Session& session, OperationHost& host, const AdcSink& sink, std::size_t maxReadings) {
    OperationOptions options;
    options.page = kTelemetryPage;
    return runOperation(session, host, options, [&](Session& s) {
        liveAdcExchange(
            s, [&host] { return host.stopRequested(); }, sink, maxReadings);
    });
}

} // namespace tx

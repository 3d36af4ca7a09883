/*
 * Writes the --trace file. The link clock is mapped onto wall-clock time from one anchor pair, set
 * at construction and again by start. Each chunk then becomes one flushed line: a timestamp, a
 * direction mark, hex bytes and a printable echo.
 */
#include "core/link/trace_log.h"

#include <ctime>

#include <fmt/format.h>

namespace tx {

TraceLog::TraceLog(const std::string& path)
    : file_(path, std::ios::app | std::ios::binary), wallStart_(std::chrono::system_clock::now()) {}

void TraceLog::start(std::uint64_t clockNowMs) {
    wallStart_ = std::chrono::system_clock::now();
    clockStart_ = clockNowMs;
}

void TraceLog::record(std::uint64_t timeMs, TraceKind kind, std::string_view bytes) {
    // For example, with clockStart_ 5000 and timeMs 5250 the line is stamped at wallStart_ + 250
    // ms. Times before clockStart_ are clamped to the anchor itself.
    const auto when = wallStart_ + std::chrono::milliseconds(timeMs - std::min(timeMs, clockStart_));
    file_ << formatLine(when, kind, bytes) << '\n';
    // Flushed per line, so the file is complete up to the last chunk if the process stops
    // mid-exchange.
    file_.flush();
}

std::string TraceLog::formatLine(std::chrono::system_clock::time_point when, TraceKind kind,
                                 std::string_view bytes) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(time_point_cast<std::chrono::seconds>(when));
    const auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime_r is the POSIX thread-safe form.
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    if (kind == TraceKind::Note) return fmt::format("{}.{:03d} # {}", stamp, static_cast<int>(ms), bytes);
    std::string hex, text;
    for (unsigned char c : bytes) {
        if (!hex.empty()) hex.push_back(' ');
        hex += fmt::format("{:02X}", c);
        // Bytes outside printable ASCII show as '.'.
        text.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.');
    }
    // For example, the bytes "A\r" sent give "... > 41 0D  |A.|".
    return fmt::format("{}.{:03d} {} {}  |{}|", stamp, static_cast<int>(ms),
                       kind == TraceKind::Sent       ? '>'
                       : kind == TraceKind::Received ? '<'
                                                     : 'x',
                       hex, text);
}

} // namespace tx

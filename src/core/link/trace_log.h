#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "core/link/transport.h"

namespace tx {

// The byte trace of --trace: one line per chunk sent (">"), received ("<") or drained ("x": bytes
// left on the line before a command, read and set aside), stamped with the wall-clock time to the
// millisecond, as hexadecimal bytes and their printable characters; notes about the line ("#")
// as text. Appends to the file. Used from the thread that runs the exchange.
class TraceLog {
public:
    // Opens `path` for appending; ok() tells whether that worked.
    explicit TraceLog(const std::string& path);
    bool ok() const { return file_.good(); }

    // Ties the link's clock to the wall clock: `clockNowMs` is now.
    void start(std::uint64_t clockNowMs);

    // One chunk at `timeMs` on the link's clock (the one given to the constructor).
    void record(std::uint64_t timeMs, TraceKind kind, std::string_view bytes);

    // The line written for a chunk at a wall-clock time (exposed for tests).
    static std::string formatLine(std::chrono::system_clock::time_point when, TraceKind kind,
                                  std::string_view bytes);

private:
    std::ofstream file_;
    std::chrono::system_clock::time_point wallStart_;
    std::uint64_t clockStart_ = 0;
};

} // namespace tx

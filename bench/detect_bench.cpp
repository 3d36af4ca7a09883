// Times whole txctl commands against txsim servers on ptys, in the default receive timing and in the
// original one (--compat-timing), on the converter's 16 ms and 1 ms latency timer, and prints the
// median of each, their ratio and the goal beside it.
//
//   detect_bench [RUNS]        (5 runs per figure by default)
//
// txctl runs in this process on the tty driver, wrapped so that it reports the latency timer txsim
// simulates (a pty has none). Every run gets a driver of its own, as a new txctl process would.
//
// `detect` is timed for a module listening at 9600 Bd (switch generation 4) and one at 115200 Bd
// (generation 6): "cold" runs each get an empty rate cache (--rate-cache), as on first contact
// with a cable; "warm" runs share one that a run before them filled. `read config` is timed at
// 9600 Bd, and the time its bytes need on the wire is printed beside it.
//
// "exchange" is the part of a run from the first byte sent to the end: the command without the
// cable detection before it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_driver.h"
#include "cli/txctl_app.h"
#include "e2e/txsim_process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One txctl run.
struct Sample {
    double wholeMs = 0;
    double exchangeMs = 0;
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
};

// A fresh folder under the benchmark's own temporary folder.
class TempFolders {
public:
    TempFolders() {
        std::string pattern = (fs::temp_directory_path() / "txbench.XXXXXX").string();
        if (::mkdtemp(pattern.data())) root_ = pattern;
    }
    ~TempFolders() {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    bool ok() const { return !root_.empty(); }
    std::string fresh() {
        const fs::path dir = root_ / ("cache" + std::to_string(++count_));
        fs::create_directories(dir);
        return dir.string();
    }

private:
    fs::path root_;
    int count_ = 0;
};

std::optional<Sample> timeTxctl(const std::string& port, std::uint32_t latencyMs, bool compat,
                                const std::vector<std::string>& command, const std::string& cacheDir) {
    tx::bench::SimLatencyDriver driver(port, latencyMs);
    std::vector<std::string> args{"--port", port, "--rate-cache", cacheDir + "/module-rates"};
    if (compat) args.push_back("--compat-timing");
    args.insert(args.end(), command.begin(), command.end());
    std::ostringstream out, err;
    const auto start = Clock::now();
    const int status = tx::runTxctl(args, out, err, &driver);
    const auto end = Clock::now();
    if (status != 0) {
        std::fprintf(stderr, "txctl %s%s failed with status %d:\n%s", compat ? "--compat-timing " : "",
                     command.front().c_str(), status, err.str().c_str());
        return std::nullopt;
    }
    Sample s;
    s.wholeMs = msBetween(start, end);
    s.exchangeMs = driver.firstWrite() ? msBetween(*driver.firstWrite(), end) : 0;
    s.sent = driver.bytesSent();
    s.received = driver.bytesReceived();
    return s;
}

struct Figures {
    double wholeMs = 0;
    double exchangeMs = 0;
    Sample last;
};

enum class Cache { Cold, Warm };

// The median of `runs` runs in one timing. Cold runs get an empty cache folder each; warm runs
// share one, filled by a run that is not counted.
std::optional<Figures> measure(TempFolders& temp, const std::string& port, std::uint32_t latencyMs,
                               bool compat, const std::vector<std::string>& command, Cache cache, int runs) {
    const std::string warmDir = cache == Cache::Warm ? temp.fresh() : std::string();
    if (cache == Cache::Warm && !timeTxctl(port, latencyMs, compat, command, warmDir)) return std::nullopt;
    std::vector<double> whole, exchange;
    Figures f;
    for (int i = 0; i < runs; ++i) {
        const auto s =
            timeTxctl(port, latencyMs, compat, command, cache == Cache::Warm ? warmDir : temp.fresh());
        if (!s) return std::nullopt;
        whole.push_back(s->wholeMs);
        exchange.push_back(s->exchangeMs);
        f.last = *s;
    }
    f.wholeMs = median(whole);
    f.exchangeMs = median(exchange);
    return f;
}

struct Case {
    const char* name;
    const char* module;
    std::uint32_t baud;
    std::vector<std::string> command;
    std::uint32_t latencyMs;
    Cache cache;
    double goal; // 0: none for this line
};

struct Row {
    const Case* c;
    Figures fast;
    Figures compat;
};

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    TempFolders temp;
    if (!temp.ok()) {
        std::fprintf(stderr, "no temporary folder for the cache\n");
        return 1;
    }

    const std::vector<std::string> detect{"detect"};
    const std::vector<std::string> readConfig{"read", "config"};
    const std::vector<Case> cases{
        {"detect 4.1", "4.1", 9600, detect, 16, Cache::Cold, 4.0},
        {"detect 4.1", "4.1", 9600, detect, 16, Cache::Warm, 4.0},
        {"detect 4.1", "4.1", 9600, detect, 1, Cache::Cold, 4.0},
        {"detect 4.1", "4.1", 9600, detect, 1, Cache::Warm, 4.0},
        {"detect 6.0", "6.0", 115200, detect, 16, Cache::Cold, 3.0},
        {"detect 6.0", "6.0", 115200, detect, 16, Cache::Warm, 3.0},
        {"detect 6.0", "6.0", 115200, detect, 1, Cache::Cold, 3.0},
        {"detect 6.0", "6.0", 115200, detect, 1, Cache::Warm, 3.0},
        {"read config 4.1", "4.1", 9600, readConfig, 16, Cache::Cold, 1.6},
        {"read config 4.1", "4.1", 9600, readConfig, 1, Cache::Cold, 0},
    };

    // One server per module and line, shared by the cases that need it.
    struct Server {
        std::string module;
        std::uint32_t latencyMs;
        std::unique_ptr<tx::test::TxsimProcess> process;
    };
    std::vector<Server> servers;
    auto serverFor = [&](const Case& c) -> const std::string* {
        for (const Server& s : servers)
            if (s.module == c.module && s.latencyMs == c.latencyMs) return &s.process->port();
        auto process = std::make_unique<tx::test::TxsimProcess>(
            TXSIM_PATH,
            std::vector<std::string>{"--module", c.module, "--latency", std::to_string(c.latencyMs)});
        if (process->port().empty()) {
            std::fprintf(stderr, "txsim did not start:\n%s", process->output().c_str());
            return nullptr;
        }
        servers.push_back({c.module, c.latencyMs, std::move(process)});
        return &servers.back().process->port();
    };

    std::vector<Row> rows;
    for (const Case& c : cases) {
        const std::string* port = serverFor(c);
        if (!port) return 1;
        const auto fast = measure(temp, *port, c.latencyMs, false, c.command, c.cache, runs);
        const auto compat = measure(temp, *port, c.latencyMs, true, c.command, c.cache, runs);
        if (!fast || !compat) return 1;
        rows.push_back({&c, *fast, *compat});
    }

    std::printf("txctl against txsim, median of %d runs, ms; ratio = compat / default\n", runs);
    std::printf(
        "exchange = from the first byte sent to the end (the command without the cable detection)\n\n");
    std::printf("%-16s %7s %6s %5s | %8s %8s %6s %5s | %8s %8s %6s\n", "command", "baud", "line", "cache",
                "default", "compat", "ratio", "goal", "exch def", "exch cmp", "ratio");
    for (const Row& r : rows) {
        const Case& c = *r.c;
        char goal[16] = "-";
        if (c.goal > 0) std::snprintf(goal, sizeof goal, ">=%.1f", c.goal);
        std::printf("%-16s %7u %3u ms %5s | %8.0f %8.0f %6.2f %5s | %8.0f %8.0f %6.2f\n", c.name, c.baud,
                    c.latencyMs, c.cache == Cache::Cold ? "cold" : "warm", r.fast.wholeMs, r.compat.wholeMs,
                    r.compat.wholeMs / r.fast.wholeMs, goal, r.fast.exchangeMs, r.compat.exchangeMs,
                    r.compat.exchangeMs / r.fast.exchangeMs);
    }

    // The wire limit of `read config`: on the half-duplex bus every byte sent comes back as it goes
    // out, so the bytes read (echo included) are all the bus carried, one after another.
    std::printf("\n");
    for (const Row& r : rows) {
        const Case& c = *r.c;
        if (c.command != readConfig) continue;
        const Sample& s = r.fast.last;
        const double wireMs = static_cast<double>(s.received) * 10 * 1000 / c.baud;
        std::printf(
            "read config, %u ms line: %llu bytes sent, %llu read (echo included) = %.0f ms on the wire "
            "at %u Bd; default exchange / wire = %.2f, default whole / wire = %.2f\n",
            c.latencyMs, static_cast<unsigned long long>(s.sent), static_cast<unsigned long long>(s.received),
            wireMs, c.baud, r.fast.exchangeMs / wireMs, r.fast.wholeMs / wireMs);
    }
    return 0;
}

// Replays every fuzz target's seed corpus and a fixed set of mutations of it, so the normal test
// run exercises the targets without a fuzzing engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

#include "fuzz/fuzz_target.h"

namespace tx::fuzz {

namespace {

// Function-local static, so registerTarget works from other files' static initialisers in any
// order; the map keeps names sorted, so the tests are created in name order.
std::map<std::string, TargetFunction>& targets() {
    static std::map<std::string, TargetFunction> all;
    return all;
}

// Two lowercase hex digits per byte for at most 512 bytes, then "..." if there are more:
// "\x0d\xff" gives "0dff".
std::string hexDump(std::string_view bytes) {
    std::string out;
    static constexpr char kDigits[] = "0123456789abcdef";
    for (unsigned char c : bytes.substr(0, 512)) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out + (bytes.size() > 512 ? "..." : "");
}

// One edit of the kinds a fuzzer makes: flip a bit, replace, insert, erase or repeat a run of
// bytes, or splice in a piece of another seed. Deterministic for a given generator state.
std::string mutate(std::string s, const std::vector<std::string>& seeds, std::mt19937& rng) {
    auto pick = [&rng](std::size_t n) {
        // Uniform in 0..n-1; returns 0 for n of 0 so that no distribution with an empty range is
        // built.
        return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng) : 0;
    };
    static constexpr char kInteresting[] = {'\0', '\r', '\n', '#', 'O', 'K',    'H',
                                            'W',  'F',  '=',  '[', ']', '\xff', '\x7f'};
    // Each mutation makes 1 to 4 edits.
    const int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits; ++e) {
        // at runs up to the size itself, so inserts can also append at the end.
        const std::size_t at = pick(s.size() + 1);
        switch (pick(6)) {
        case 0:
            if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
            break;
        case 1:
            if (!s.empty()) s[pick(s.size())] = kInteresting[pick(sizeof kInteresting)];
            break;
        case 2:
            s.insert(at, 1 + pick(4), static_cast<char>(pick(256)));
            break;
        case 3:
            // Erases 1 to min(16, bytes left) bytes: at 10 in a 12-byte string, 1 or 2.
            if (at < s.size()) s.erase(at, 1 + pick(std::min<std::size_t>(16, s.size() - at)));
            break;
        case 4:
            // Repeats up to 16 bytes found at at; substr clips the run at the end of the string.
            if (at < s.size()) s.insert(at, s.substr(at, 1 + pick(16)));
            break;
        default: {
            const std::string& other = seeds[pick(seeds.size())];
            // from may equal the other seed's size, which splices in nothing.
            const std::size_t from = pick(other.size() + 1);
            s.insert(at, other.substr(from, 1 + pick(32)));
        }
        }
    }
    return s;
}

constexpr int kMutationsPerTarget = 300;

class FuzzReplay : public ::testing::TestWithParam<std::string> {
protected:
    // Runs one input; a broken property or an escaping exception fails with the input shown.
    void run(std::string_view input, const std::string& origin) {
        try {
            // at() throws out_of_range for an unregistered name, which the std::exception branch
            // reports.
            targets().at(GetParam())(input);
        } catch (const FuzzFailure& f) {
            ADD_FAILURE() << origin << ": " << f.what << "\ninput: " << hexDump(input);
        } catch (const std::exception& e) {
            ADD_FAILURE() << origin << ": exception " << e.what() << "\ninput: " << hexDump(input);
        }
    }
};

TEST_P(FuzzReplay, SeedsAndMutations) {
    const std::filesystem::path folder =
        std::filesystem::path(TX_SOURCE_DIR) / "tests/fuzz/corpus" / GetParam();
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    // Sorting fixes the seed order, so the generator drives the same mutations on every run.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no seeds in " << folder;

    std::vector<std::string> seeds;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        run(seeds.back(), file.filename().string());
    }
    // A fixed generator seed makes the mutations reproducible; mutation i starts from seed i
    // modulo the seed count.
    std::mt19937 rng(20240601u);
    // Stops at the first failure so that one broken property does not report hundreds of times.
    for (int i = 0; i < kMutationsPerTarget && !HasFailure(); ++i) {
        const std::size_t from = i % seeds.size();
        run(mutate(seeds[from], seeds, rng),
            "mutation " + std::to_string(i) + " of " + files[from].filename().string());
    }
}

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const auto& [name, function] : targets()) names.push_back(name);
    return names;
}

// Each target's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(targetNames()),
                         [](const auto& info) { return info.param; });

} // namespace

// emplace keeps the first function registered under a name; returning true lets the call
// initialise a static.
bool registerTarget(const char* name, TargetFunction function) {
    targets().emplace(name, function);
    return true;
}

} // namespace tx::fuzz

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// One fuzz target: a function that takes arbitrary bytes and checks what the code under test does
// with them. Built with TX_LIBFUZZER, TX_FUZZ_TARGET(name) defines the libFuzzer entry point
// LLVMFuzzerTestOneInput (one target per binary); otherwise it registers the target by name, so
// one test executable replays every target's corpus and mutations.
//
// A broken property fails through TX_FUZZ_CHECK: under libFuzzer it aborts (a crash the fuzzer
// keeps), in the replay test it throws FuzzFailure, which the test reports with the input.

namespace tx {
class BlockValues;
}

namespace tx::fuzz {

using TargetFunction = void (*)(std::string_view data);

struct FuzzFailure {
    std::string what;
};

[[noreturn]] void fail(const char* file, int line, const char* condition);

// Registers a target for the replay test; returns true so it can initialise a static.
bool registerTarget(const char* name, TargetFunction function);

// Writes `bytes` to a file of this process's scratch folder and returns its path. Each call with
// the same `name` overwrites the same file, so a long fuzzing run leaves one file per name.
std::filesystem::path scratchFile(std::string_view name, std::string_view bytes);

// Checks that every field of `values` that has a control holds a value in its range.
void checkInRange(const BlockValues& values);

// Reads input bytes from the front: a byte (0 when exhausted) and the rest.
struct Input {
    std::string_view data;
    std::uint8_t byte() {
        if (data.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(data.front());
        data.remove_prefix(1);
        return b;
    }
    // Everything up to the first `separator` (all of it when there is none); the separator is dropped.
    std::string_view until(char separator) {
        const std::size_t at = data.find(separator);
        const std::string_view part = data.substr(0, at);
        data.remove_prefix(at == std::string_view::npos ? data.size() : at + 1);
        return part;
    }
};

} // namespace tx::fuzz

#define TX_FUZZ_CHECK(condition)                                                                             \
    do {                                                                                                     \
        if (!(condition)) ::tx::fuzz::fail(__FILE__, __LINE__, #condition);                                  \
    } while (false)

#ifdef TX_LIBFUZZER
#define TX_FUZZ_TARGET(name)                                                                                 \
    static void name(std::string_view data);                                                                 \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {                     \
        name(std::string_view(reinterpret_cast<const char*>(bytes), size));                                  \
        return 0;                                                                                            \
    }                                                                                                        \
    static void name(std::string_view data)
#else
#define TX_FUZZ_TARGET(name)                                                                                 \
    static void name(std::string_view data);                                                                 \
    [[maybe_unused]] static const bool name##Registered = ::tx::fuzz::registerTarget(#name, name);           \
    static void name(std::string_view data)
#endif

/*
 * Shared helpers for the fuzz targets: reporting a broken property, a per-process scratch folder
 * for the files targets write, and a range check of block values. The scratch folder is made on
 * the first scratchFile call and named by process id. Its path is kept in folderPath so that
 * removeFolder, registered with atexit, can delete the folder when the process ends.
 */
#include "fuzz/fuzz_target.h"

#include "core/modules/switch_common/block_values.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace tx::fuzz {

// Under libFuzzer it prints and aborts, so the fuzzer keeps the input as a crash; otherwise it
// throws FuzzFailure, which the replay test catches and reports with the input.
void fail(const char* file, int line, const char* condition) {
#ifdef TX_LIBFUZZER
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
#else
    throw FuzzFailure{std::string(file) + ":" + std::to_string(line) + ": property broken: " + condition};
#endif
}

namespace {

// A function-local static, so removeFolder can read the path that scratchFile's one-time
// initialiser stores.
std::filesystem::path& folderPath() {
    static std::filesystem::path folder;
    return folder;
}

void removeFolder() {
    std::error_code ec;
    // Uses the error_code overload so the cleanup at exit reports no failure and throws nothing.
    std::filesystem::remove_all(folderPath(), ec);
}

} // namespace

std::filesystem::path scratchFile(std::string_view name, std::string_view bytes) {
    // Runs once per process, on the first call; the process id in the name keeps parallel fuzzing
    // processes out of each other's folders.
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("txfuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        folderPath() = dir;
        std::atexit(removeFolder);
        return dir;
    }();
    const std::filesystem::path path = folder / std::string(name);
    // Truncates, so a shorter input leaves no tail of an earlier one; the temporary stream is
    // flushed and closed before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void checkInRange(const BlockValues& values) {
    const auto fields = values.table().fields;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        // Fields without a control have no range to hold and are skipped.
        if (!fields[f].hasControl()) continue;
        const int v = values.get(static_cast<int>(f));
        TX_FUZZ_CHECK(v >= fields[f].minimum && v <= fields[f].maximum);
    }
}

} // namespace tx::fuzz

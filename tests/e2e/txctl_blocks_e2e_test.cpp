#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "e2e/txsim_process.h"

namespace tx::test {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of `key` in an INI text of one section; empty when the key is missing.
std::string valueOf(const std::string& ini, const std::string& key) {
    std::smatch m;
    const std::regex line("(^|\n)" + std::regex_replace(key, std::regex(R"([.])"), R"(\.)") + "=([^\r\n]*)");
    return std::regex_search(ini, m, line) ? m[2].str() : std::string();
}

// txctl reads a block of each module type from a virtual module on a real pty, writes it back
// with some keys changed, and reads the changes back: the whole path of frames, replies and
// files over a line that has timing of its own.
TEST(TxctlBlocksEndToEnd, ReadChangeWriteRead) {
    struct Case {
        const char* module;
        const char* what;
        std::vector<std::pair<std::string, std::string>> changes;
    } cases[] = {
        {"2.1", "config", {{"Voltage", "50"}, {"Mode", "2"}}},
        {"6.0", "config", {{"GlobalChannel", "5"}}},
        {"6.0", "basic", {{"SwitchLimit3", "1990"}}},
        {"6.0", "expert", {{"Enabled7", "1"}, {"PwmState7", "2"}}},
        // The start altitude 13 puts a CR byte inside the binary frame.
        {"1.0", "config", {{"UseDefAltitude", "1"}, {"DefAltitude", "13"}}},
        {"4.1", "config", {{"Voltage", "60"}}},
    };
    const fs::path dir = fs::temp_directory_path() / ("txctl_blocks_e2e_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        const std::string label = std::string(c.module) + " " + c.what;
        SCOPED_TRACE(label);
        TxsimProcess sim(TXSIM_PATH, {"--module", c.module});
        ASSERT_FALSE(sim.port().empty()) << sim.output();
        const fs::path first = dir / "first.ini", back = dir / "back.ini";

        CommandResult r = runCommand(TXCTL_PATH, {"--port", sim.port(), "read", c.what, "-o", first.string()});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        std::string ini = slurp(first);
        for (const auto& [key, value] : c.changes) {
            ASSERT_FALSE(valueOf(ini, key).empty()) << key << " missing in\n" << ini;
            ini = std::regex_replace(ini, std::regex("(^|\n)" + key + "=[^\r\n]*"), "$1" + key + "=" + value);
        }
        std::ofstream(first, std::ios::binary | std::ios::trunc) << ini;

        r = runCommand(TXCTL_PATH, {"--port", sim.port(), "write", c.what, "-i", first.string()});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        r = runCommand(TXCTL_PATH, {"--port", sim.port(), "read", c.what, "-o", back.string()});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::string got = slurp(back);
        for (const auto& [key, value] : c.changes) EXPECT_EQ(valueOf(got, key), value) << key;
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace tx::test

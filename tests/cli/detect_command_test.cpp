/*
 * Runs txctl in-process against a scripted driver that lists one cable, with a module script
 * answering the ":" CR query. It checks detect's text and JSON output and that the exit status
 * equals the result code. It also checks that usage and file errors end the run before any byte is
 * written, and the trace file's layout and consoleText's line breaks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/console_host.h"
#include "cli/txctl_app.h"
#include "core/protocol/module_script.h"

namespace tx {
namespace {

// Each test starts with one listed cable and the module script attached to the driver. Tests add
// their own answers with module.on().
struct TxctlFixture : ::testing::Test {
    test::ScriptedDriver drv;
    test::ModuleScript module;
    std::ostringstream out, err;

    void SetUp() override {
        drv.devices.push_back({"TX_BRIDGE v2.0", "FT12345"});
        module.attach(drv);
    }
    // Both streams are cleared first, so each check sees only the output of this run.
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return runTxctl(args, out, err, &drv);
    }
};

TEST_F(TxctlFixture, DetectPrintsCableModulePageAndMessage) {
    module.on(":\r", "HW4.1FW3.5\r");
    EXPECT_EQ(run({"detect"}), 0);
    EXPECT_EQ(out.str(), "cable:    TX_BRIDGE v2.0 (serial FT12345, firmware 2.0, FT232R, driver 2.0C.1C, "
                         "library 3.02.15)\n"
                         "module:   hardware 4.1, firmware 3.5\n"
                         "page:     40 (Orvak v4.x)\n"
                         "Detekce připojeného zařízení proběhla úspěšně.\n");
    EXPECT_EQ(err.str(), "");
}

// Firmware 3.6 on hardware 4.1 gives 34 ("higher") and 2.9 on 4.0 gives 33 ("lower"). No answer
// gives 20, and hardware 2.2 gives 0. Every error text starts "ERROR#n - ".
TEST_F(TxctlFixture, DetectExitStatusIsTheResultCode) {
    struct Case {
        const char* answer;
        int status;
        const char* errStart;
    } cases[] = {
        {"HW4.1FW3.6\r", 34, "ERROR#34 - je detekována vyšší"},
        {"HW4.0FW2.9\r", 33, "ERROR#33 - je detekována nižší"},
        {nullptr, 20, "ERROR#20 - připojeným modulem"},
        {"HW2.2FW1.0\r", 0, ""},
    };
    for (const Case& c : cases) {
        // Answers are cleared so that the nullptr case leaves the module silent.
        module.answers.clear();
        if (c.answer) module.on(":\r", c.answer);
        EXPECT_EQ(run({"detect"}), c.status) << (c.answer ? c.answer : "none");
        EXPECT_EQ(err.str().substr(0, std::string(c.errStart).size()), c.errStart);
    }
    // Hardware 2.2 selects no page on auto-detection, but the sound page serves it.
    EXPECT_NE(out.str().find("page:     20 (Halvo v2.x)"), std::string::npos);
}

TEST_F(TxctlFixture, DetectAsJson) {
    module.on(":\r", "HW4.1FW3.6\r");
    // An unsupported firmware still produces the full JSON. The page is known from the hardware,
    // but selectedPage is null and the result carries code 34 with the error icon.
    EXPECT_EQ(run({"--json", "detect"}), 34);
    const auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["cable"]["serial"], "FT12345");
    EXPECT_EQ(j["module"]["hardware"], "4.1");
    EXPECT_EQ(j["module"]["firmwareSupported"], false);
    EXPECT_EQ(j["page"], 40);
    EXPECT_TRUE(j["selectedPage"].is_null());
    EXPECT_EQ(j["result"]["code"], 34);
    EXPECT_EQ(j["result"]["icon"], "error");
}

// Without a listed cable the run ends with 24 before anything is sent.
TEST_F(TxctlFixture, NoCableIsAFailedOpen) {
    drv.devices.clear();
    EXPECT_EQ(run({"detect"}), 24);
    EXPECT_NE(err.str().find("Převodník TX_BRIDGE nebyl nalezen"), std::string::npos);
    EXPECT_NE(err.str().find("ERROR#24"), std::string::npos);
    EXPECT_TRUE(drv.writes.empty());
}

// Unknown commands or options give 2 and --help gives 0. An unwritable trace path or a missing
// settings folder gives 3, and none of these reaches the cable.
TEST_F(TxctlFixture, UsageAndFileErrors) {
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({"frobnicate"}), 2);
    EXPECT_EQ(run({"--bogus", "detect"}), 2);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(run({"--trace", "/nonexistent-dir/trace.txt", "detect"}), 3);
    EXPECT_EQ(run({"--settings-dir", "/nonexistent-dir", "detect"}), 3);
    EXPECT_TRUE(drv.writes.empty());
}

TEST_F(TxctlFixture, TraceAppendsEveryByte) {
    // The name is made unique per process and the file removed first, because the trace appends
    // and must hold only these two runs.
    const auto path = std::filesystem::temp_directory_path() / ("txctl_trace_" + std::to_string(::getpid()));
    std::filesystem::remove(path);
    module.on(":\r", "HW4.1FW3.5\r");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(run({"--trace", path.string(), "detect"}), 0);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(path);
    // Two runs: each sends ":" CR once and receives the answer, in as many chunks as it came.
    std::string sent, received;
    for (const std::string& line : lines) {
        ASSERT_GT(line.size(), 26u);
        // The columns are a 23-character millisecond stamp, a space, the direction at index 24
        // ('>' for sent), the hex bytes, and the text between the first and last '|', where CR
        // shows as '.'. A line such as " > 3A 0D  |:.|" is one sent ":" CR.
        const std::string text = line.substr(line.find('|') + 1, line.rfind('|') - line.find('|') - 1);
        (line[24] == '>' ? sent : received) += text;
    }
    EXPECT_EQ(sent, ":.:.");
    EXPECT_EQ(received, "HW4.1FW3.5.HW4.1FW3.5.");
    EXPECT_NE(lines[0].find(" > 3A 0D  |:.|"), std::string::npos) << lines[0];
    // Millisecond stamps: "YYYY-MM-DD HH:MM:SS.mmm".
    EXPECT_EQ(lines[0][19], '.');
    EXPECT_EQ(lines[0][23], ' ');
}

TEST(ConsoleText, LineBreaksOfTheMessages) {
    // Each of "\n\r", "\r\n" and a lone "\r" counts as one break written as "\n", so two breaks of
    // any kind give one blank line.
    EXPECT_EQ(consoleText("a\n\r\n\rb"), "a\n\nb");
    EXPECT_EQ(consoleText("a\r\rb"), "a\n\nb");
    EXPECT_EQ(consoleText("a\r\n\r\nb"), "a\n\nb");
    EXPECT_EQ(consoleText("a\nb\r"), "a\nb\n");
}

} // namespace
} // namespace tx

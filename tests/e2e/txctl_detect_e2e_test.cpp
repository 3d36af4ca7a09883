#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/txsim_process.h"

namespace tx::test {
namespace {

// txctl detect against a virtual module on a real pty: with and without the bus echo, in the
// original timing and with early completion.
TEST(TxctlDetectEndToEnd, EchoAndTimings) {
    for (bool echo : {false, true}) {
        for (bool compat : {false, true}) {
            std::vector<std::string> simArgs{"--module", "4.1", "--firmware", "3.5"};
            simArgs.push_back(echo ? "--echo" : "--no-echo");
            TxsimProcess sim(TXSIM_PATH, simArgs);
            ASSERT_FALSE(sim.port().empty()) << sim.output();
            std::vector<std::string> args{"--port", sim.port(), "--json"};
            if (compat) args.push_back("--compat-timing");
            args.push_back("detect");
            const CommandResult r = runCommand(TXCTL_PATH, args);
            const std::string label =
                std::string(echo ? "echo" : "no echo") + (compat ? ", compat" : ", fast");
            ASSERT_EQ(r.status, 0) << label << "\n" << r.out << r.err;
            const auto j = nlohmann::json::parse(r.out);
            EXPECT_EQ(j["module"]["hardware"], "4.1") << label;
            EXPECT_EQ(j["module"]["firmware"], "3.5") << label;
            EXPECT_EQ(j["page"], 40) << label;
            EXPECT_EQ(j["selectedPage"], 40) << label;
            EXPECT_EQ(j["result"]["code"], 10) << label;
        }
    }
}

// The text output and the exit status of a refused firmware.
TEST(TxctlDetectEndToEnd, UnsupportedFirmware) {
    TxsimProcess sim(TXSIM_PATH, {"--module", "4.1", "--firmware", "3.6"});
    ASSERT_FALSE(sim.port().empty()) << sim.output();
    const CommandResult r = runCommand(TXCTL_PATH, {"--port", sim.port(), "detect"});
    EXPECT_EQ(r.status, 34) << r.out << r.err;
    EXPECT_NE(r.out.find("module:   hardware 4.1, firmware 3.6 (firmware not supported)"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.err.rfind("ERROR#34 - je detekována vyšší", 0), 0u) << r.err;
}

} // namespace
} // namespace tx::test

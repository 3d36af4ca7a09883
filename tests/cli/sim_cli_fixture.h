/*
 * Gives each test a temporary folder named by tag and process id, created in SetUp and removed
 * with its contents in TearDown. module() builds a fresh simulated driver for one hardware version
 * on the shared virtual clock. run() passes runTxctl whichever driver module() built last, and
 * file() writes text into the folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/txctl_app.h"
#include "core/link/clock.h"
#include "sim/sim_driver.h"

namespace tx::test {

// txctl run in-process against a simulated module on the virtual clock, with a scratch folder.
struct SimCliFixture : ::testing::Test {
    VirtualClock clock;
    std::unique_ptr<SimDriver> driver;
    std::ostringstream out, err;
    // The process id in the name keeps runs that share the temporary directory apart.
    std::filesystem::path dir;

    explicit SimCliFixture(const std::string& tag)
        : dir(std::filesystem::temp_directory_path() / ("txctl_" + tag + "_" + std::to_string(::getpid()))) {}
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void module(const std::string& hardware) {
        SimConfig config;
        config.module.hardware = hardware;
        // Only the driver is replaced, so the virtual clock keeps running across modules within
        // one test.
        driver = std::make_unique<SimDriver>(clock, config);
    }
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return runTxctl(args, out, err, driver.get());
    }
    std::filesystem::path file(const std::string& name, const std::string& text) {
        std::filesystem::path p = dir / name;
        // The file is written in binary mode, so table files are stored byte for byte, including
        // zero bytes.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

} // namespace tx::test

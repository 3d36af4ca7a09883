#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/link/cable_driver.h"
#include "core/protocol/result_codes.h"

namespace tx {

class CliContext;

// Runs txctl with its arguments (without the program name) and returns the exit status:
// 0 success (result codes 1..10), the result code for 20..35, 2 for a usage error, 3 for a file
// error. `driver` replaces the tty backend when given.
int runTxctl(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             CableDriver* driver = nullptr);

// For commands: the work to run once the command line is parsed and the files checked.
void setCommand(CliContext& ctx, std::function<void()> run);

// The result message as the GUI shows it: information on stdout, errors on stderr.
void printResult(CliContext& ctx, const ResultMessage& message);
nlohmann::json resultJson(const ResultMessage& message);

} // namespace tx

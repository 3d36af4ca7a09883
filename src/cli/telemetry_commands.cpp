/*
 * Supplies the telemetry page's ConfigBlock for the read/write config commands and registers the
 * `adc` subcommand, which streams live analogue readings. runAdc installs a SIGINT handler for the
 * length of the module command. Ctrl-C sets gStopAdc, which liveAdcExchange polls through its stop
 * callback. --count defaults to 0, which its help describes as running until Ctrl-C.
 */
#include "cli/telemetry_commands.h"

#include <atomic>
#include <csignal>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "cli/module_command.h"
#include "cli/txctl_app.h"
#include "core/modules/telemetry/telemetry_adc.h"
#include "core/modules/telemetry/telemetry_operations.h"
#include "core/modules/telemetry/telemetry_rules.h"
#include "core/modules/telemetry/telemetry_tables.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/settings/ini_file.h"

namespace tx {

const ConfigBlock& telemetryConfigBlock() {
    static const ConfigBlock block{
        kTelemetryPage,
        &kTelemetryConfig,
        [](const std::filesystem::path& file, BlockValues& v) { loadTelemetrySettings(file, v); },
        [](const BlockValues& v) -> std::optional<std::string> {
            // The warning is turned into the std::optional<std::string> that ConfigBlock's check
            // expects; no warning means the write may go on.
            if (auto warning = telemetryWriteWarning(v)) return std::string(*warning);
            return std::nullopt;
        },
        [](Session& s, BlockValues& v) { readTelemetryConfigExchange(s, v); },
        [](Session& s, BlockValues& v) { writeTelemetryConfigExchange(s, v, {}); },
    };
    return block;
}

namespace {

std::atomic<bool> gStopAdc{false};
// Only sets the flag, leaving the exchange to notice it on its next poll.
extern "C" void onAdcInterrupt(int) {
    gStopAdc = true;
}

struct AdcOptions {
    std::size_t count = 0;
    bool altitude = false;
};

void runAdc(CliContext& ctx, const AdcOptions& o) {
    nlohmann::json readings = nlohmann::json::array();
    // Cleared before each run so an earlier Ctrl-C does not end this one at once.
    gStopAdc = false;
    auto previous = std::signal(SIGINT, onAdcInterrupt);
    runModuleCommand(ctx, kTelemetryPage, [&](Session& s, const ModuleType&) {
        auto sink = [&](const AdcFields& fields) {
            // adcView gets the altitude flag, so the value shown in the temperature field depends
            // on --altitude.
            const AdcView v = adcView(fields, o.altitude);
            if (ctx.options.json) {
                readings.push_back({{"rawVoltage", v.rawVoltage},
                                    {"voltage", v.voltage},
                                    {"rawCurrent", v.rawCurrent},
                                    {"current", v.current},
                                    {o.altitude ? "altitude" : "temperature", v.temperature},
                                    {"pressure", v.pressure}});
                // The whole array is stored again after each reading, so a run ended by Ctrl-C
                // still leaves every reading so far in the JSON.
                ctx.json["readings"] = readings;
                return;
            }
            // Tab-separated, with std::endl flushing each line so readings appear live even when
            // piped.
            ctx.out << v.rawVoltage << '\t' << v.voltage << '\t' << v.rawCurrent << '\t' << v.current << '\t'
                    << v.temperature << '\t' << v.pressure << std::endl;
        };
        liveAdcExchange(
            s, [] { return gStopAdc.load(); }, sink, o.count);
    });
    // Restored after the module command returns, so Ctrl-C keeps its usual effect afterwards.
    std::signal(SIGINT, previous);
}

} // namespace

void registerTelemetryCommands(CLI::App& app, CliContext& ctx) {
    auto o = std::make_shared<AdcOptions>();
    CLI::App* adc = app.add_subcommand("adc", "Live analogue inputs of the telemetry module");
    adc->add_option("--count", o->count, "Number of readings (default: until Ctrl-C)");
    adc->add_flag("--altitude", o->altitude,
                  "Show the altitude from the pressure instead of the temperature");
    adc->callback([&ctx, o] { setCommand(ctx, [&ctx, o] { runAdc(ctx, *o); }); });
}

} // namespace tx

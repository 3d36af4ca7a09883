/*
 * Table tests for startupModes, which sets the service, firmware and production flags from plain
 * arguments, and for parseCommandLine, which splits out the -- options with their values and keeps
 * the rest in plainArgs. Each row runs under SCOPED_TRACE with its arguments joined, so a failure
 * names the row that failed.
 */
#include <gtest/gtest.h>

#include "app/start_options.h"

namespace tx {
namespace {

// One argument list with the three flags expected from it.
struct ModeCase {
    QStringList args;
    bool service, firmware, production;
};

// Rows show that matching ignores case and finds words inside longer text. "vivizu" alone sets
// nothing while "Vivizur" does. A single argument can set two flags, and letters split across
// arguments ("x", "q") are not joined.
TEST(StartupModes, WordsAreFoundCaseInsensitivelyInsideArguments) {
    const ModeCase cases[] = {
        {{}, false, false, false},
        {{"dovoro"}, true, false, false},
        {{"xxVivizurYY"}, true, false, false},
        {{"/tmp/ruvizu.txt"}, false, false, true},
        {{"xq"}, false, true, false},
        {{"DOVOROXQ"}, true, true, false},
        {{"dovor", "vivizu", "x", "q"}, false, false, false},
    };
    for (const auto& c : cases) {
        const StartupModes m = startupModes(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(m.service, c.service);
        EXPECT_EQ(m.firmware, c.firmware);
        EXPECT_EQ(m.production, c.production);
    }
}

// The port and the settings folder contain mode words, but option values never reach plainArgs.
// Only "servis" is left, and it sets neither service nor production.
TEST(CommandLine, OptionsAreNotModeWords) {
    const StartOptions o =
        parseCommandLine({"--port", "/dev/pts/DOVORO", "--settings-dir=/tmp/RUVIZU", "servis"});
    EXPECT_TRUE(o.error.isEmpty());
    EXPECT_EQ(o.port, "/dev/pts/DOVORO");
    EXPECT_EQ(o.settingsDir, "/tmp/RUVIZU");
    EXPECT_EQ(o.plainArgs, QStringList{"servis"});
    const StartupModes m = startupModes(o.plainArgs);
    EXPECT_FALSE(m.service || m.production);
}

// Rows show that the hardware version defaults to "4.1". A following word becomes the version only
// if it looks like one: "dovoro" stays a plain argument. "=abc" is an error. --simulate with
// --port is an error, as are --port with no value and an unknown option.
TEST(CommandLine, SimulateTakesAnOptionalHardwareVersion) {
    struct Case {
        QStringList args;
        QString hw;
        QStringList plain;
        bool error;
    };
    const Case cases[] = {
        {{"--simulate"}, "4.1", {}, false},
        {{"--simulate", "6.0"}, "6.0", {}, false},
        {{"--simulate", "dovoro"}, "4.1", {"dovoro"}, false},
        {{"--simulate=2.1", "ruvizu"}, "2.1", {"ruvizu"}, false},
        {{"--simulate=abc"}, "abc", {}, true},
        {{"--simulate", "--port", "/dev/ttyUSB0"}, "4.1", {}, true},
        {{"--port"}, "4.1", {}, true},
        {{"--bogus"}, "4.1", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const StartOptions o = parseCommandLine(c.args);
        // Error rows skip the remaining checks, so their hw and plain columns are never compared.
        EXPECT_EQ(!o.error.isEmpty(), c.error);
        if (c.error) continue;
        EXPECT_TRUE(o.simulate);
        EXPECT_EQ(o.simulateHw, c.hw);
        EXPECT_EQ(o.plainArgs, c.plain);
    }
}

// --compat-timing is a flag, and "=1" is an error. --trace needs a non-empty value, given either
// as the next argument or after '='. Options can come in any order and combine with --simulate.
TEST(CommandLine, CompatTimingAndTrace) {
    struct Case {
        QStringList args;
        bool compat;
        QString trace;
        QStringList plain;
        bool error;
    };
    const Case cases[] = {
        {{}, false, {}, {}, false},
        {{"--compat-timing"}, true, {}, {}, false},
        {{"--trace", "/tmp/dovoro.log", "xq"}, false, "/tmp/dovoro.log", {"xq"}, false},
        {{"--trace=link.log", "--compat-timing", "--simulate"}, true, "link.log", {}, false},
        {{"--trace"}, false, {}, {}, true},
        {{"--trace="}, false, {}, {}, true},
        {{"--compat-timing=1"}, false, {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const StartOptions o = parseCommandLine(c.args);
        EXPECT_EQ(!o.error.isEmpty(), c.error);
        if (c.error) continue;
        EXPECT_EQ(o.compatTiming, c.compat);
        EXPECT_EQ(o.traceFile, c.trace);
        EXPECT_EQ(o.plainArgs, c.plain);
    }
    // The usage text has to list both options, with SOUBOR as the name of the trace value.
    EXPECT_TRUE(usageText().contains("--compat-timing"));
    EXPECT_TRUE(usageText().contains("--trace SOUBOR"));
}

} // namespace
} // namespace tx

#pragma once

#include <QString>
#include <QStringList>

namespace tx {

// What the command line asks for:
//   txconfig [--port PATH] [--simulate [HW]] [--settings-dir DIR] [--compat-timing] [--trace FILE]
//            [MODE WORDS…]
// Plain arguments (not options, not option values) are kept for the start-up mode words.
struct StartOptions {
    QString port;          // explicit serial port; empty = find the cable through udev
    bool simulate = false; // attach the built-in virtual cable and module
    QString simulateHw = QStringLiteral("4.1");
    QString settingsDir;       // empty = the default place
    bool compatTiming = false; // the original receive timing for this run (the stored choice stays)
    QString traceFile;         // append every byte sent and received here; empty = no trace
    QStringList plainArgs;
    bool help = false;
    QString error; // non-empty when the command line is not understood
};

// Parses the arguments after the program name. A hardware version after --simulate is taken
// only when it looks like one ("D.D"), so `--simulate dovoro` still reads the mode word.
StartOptions parseCommandLine(const QStringList& args);

// The usage text for --help and for errors.
QString usageText();

// The functions the start-up mode words reveal.
struct StartupModes {
    bool service = false;    // the "Servis" sub-pages
    bool firmware = false;   // the "Firmware" sub-pages of pages 10, 40 and 60
    bool production = false; // defaults buttons of pages 20..60, plus service and firmware
};

// Each plain argument, upper-cased, is searched for the mode words: "DOVORO" or "VIVIZUR"
// (service), kFirmwareWord (firmware), "RUVIZU" (production). One argument may set several.
StartupModes startupModes(const QStringList& plainArgs);

inline constexpr const char* kFirmwareWord = "XQ";

} // namespace tx

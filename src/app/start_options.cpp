/*
 * Turns the argument list into StartOptions in one pass, stopping at the first error, and then
 * rejects --port combined with --simulate. It also supplies the usage text and scans the plain
 * arguments for mode words.
 */
#include "app/start_options.h"

#include <QRegularExpression>

namespace tx {

StartOptions parseCommandLine(const QStringList& args) {
    StartOptions o;
    static const QRegularExpression hwVersion(QStringLiteral("^\\d\\.\\d$"));
    // Takes the value either after '=' in the same argument or from the next argument, which it
    // consumes by advancing i. A missing or empty value, as with --port at the end or --port=,
    // sets the error.
    auto valueOf = [&](int& i, const QString& option, QString& into) {
        const QString arg = args[i];
        const int eq = arg.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            into = arg.mid(eq + 1);
        } else if (i + 1 < args.size()) {
            into = args[++i];
        } else {
            o.error = QStringLiteral("Volba %1 potřebuje hodnotu.").arg(option);
            return;
        }
        if (into.isEmpty()) o.error = QStringLiteral("Volba %1 potřebuje hodnotu.").arg(option);
    };
    // The loop ends as soon as an error is set, so later arguments are not examined.
    for (int i = 0; i < args.size() && o.error.isEmpty(); ++i) {
        const QString& arg = args[i];
        // Options with values match on the part before '=', so --port=X and --port X both reach
        // valueOf.
        const QString name = arg.section(QLatin1Char('='), 0, 0);
        if (name == QLatin1String("--port")) {
            valueOf(i, name, o.port);
        } else if (name == QLatin1String("--settings-dir")) {
            valueOf(i, name, o.settingsDir);
        } else if (name == QLatin1String("--trace")) {
            valueOf(i, name, o.traceFile);
        } else if (arg == QLatin1String("--compat-timing")) {
            o.compatTiming = true;
        } else if (name == QLatin1String("--simulate")) {
            o.simulate = true;
            // With '=', a version that is not one digit, a dot and one digit, such as 10.1, is an
            // error. Without '=', a non-matching next argument stays for the next pass.
            if (arg.contains(QLatin1Char('='))) {
                o.simulateHw = arg.section(QLatin1Char('='), 1);
                if (!hwVersion.match(o.simulateHw).hasMatch())
                    o.error = QStringLiteral("Neplatná verze HW pro --simulate: %1").arg(o.simulateHw);
            } else if (i + 1 < args.size() && hwVersion.match(args[i + 1]).hasMatch()) {
                o.simulateHw = args[++i];
            }
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.help = true;
        } else if (arg.startsWith(QLatin1Char('-'))) {
            o.error = QStringLiteral("Neznámá volba: %1").arg(arg);
        } else {
            o.plainArgs << arg;
        }
    }
    if (o.error.isEmpty() && o.simulate && !o.port.isEmpty())
        o.error = QStringLiteral("Volby --port a --simulate nelze použít zároveň.");
    return o;
}

QString usageText() {
    return QStringLiteral(
        "Použití: txconfig [--port CESTA] [--simulate [HW]] [--settings-dir ADRESÁŘ] [--compat-timing]\n"
        "                  [--trace SOUBOR] [SLOVA REŽIMU…]\n"
        "  --port CESTA           sériový port převodníku (i pseudoterminál), jinak hledat přes USB\n"
        "  --simulate [HW]        připojit vestavěný virtuální převodník a modul (výchozí HW 4.1)\n"
        "  --settings-dir ADRESÁŘ adresář souborů nastavení\n"
        "  --compat-timing        původní časování komunikace pro tento běh (uložené nastavení se nemění)\n"
        "  --trace SOUBOR         připisovat do souboru každý odeslaný a přijatý bajt s časem v ms\n");
}

StartupModes startupModes(const QStringList& plainArgs) {
    StartupModes m;
    for (const QString& arg : plainArgs) {
        // Matching is by substring of the upper-cased argument, so an argument such as xdovoro1
        // also switches on service mode.
        const QString upper = arg.toUpper();
        if (upper.contains(QLatin1String("DOVORO")) || upper.contains(QLatin1String("VIVIZUR")))
            m.service = true;
        if (upper.contains(QLatin1String(kFirmwareWord))) m.firmware = true;
        if (upper.contains(QLatin1String("RUVIZU"))) m.production = true;
    }
    return m;
}

} // namespace tx

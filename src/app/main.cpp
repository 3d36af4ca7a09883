#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QApplication>
#include <QFile>
#include <QIcon>

#include "app/main_form.h"
#include "app/message_box_prompts.h"
#include "app/start_options.h"
#include "core/link/clock.h"
#include "core/link/trace_log.h"
#include "core/link/tty_driver.h"
#include "sim/sim_driver.h"

int main(int argc, char** argv) {
    // The command line is read before the window system is asked, so --help and errors work
    // without a display.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    tx::StartOptions options = tx::parseCommandLine(args);
    if (options.help) {
        std::fputs(tx::usageText().toUtf8().constData(), stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", options.error.toUtf8().constData(),
                     tx::usageText().toUtf8().constData());
        return 2;
    }

    // A trace that cannot be written is refused before the window opens, like any other mistake on
    // the command line, rather than running on silently without one.
    std::unique_ptr<tx::TraceLog> trace;
    if (!options.traceFile.isEmpty()) {
        trace = std::make_unique<tx::TraceLog>(QFile::encodeName(options.traceFile).toStdString());
        if (!trace->ok()) {
            std::fprintf(stderr, "txconfig: soubor záznamu --trace nelze otevřít pro zápis: %s\n",
                         options.traceFile.toLocal8Bit().constData());
            return 2;
        }
    }

    // The demo mode puts a virtual cable with a module behind it in place of the serial port; it
    // runs on the real clock, so the module answers at the pace of a real one.
    std::unique_ptr<tx::CableDriver> driver;
    tx::SteadyClock clock;
    if (options.simulate) {
        tx::SimConfig config;
        config.module.hardware = options.simulateHw.toStdString();
        try {
            driver = std::make_unique<tx::SimDriver>(clock, config);
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "--simulate %s: %s\n", config.module.hardware.c_str(), e.what());
            return 2;
        }
    } else {
        driver = std::make_unique<tx::TtyDriver>(
            options.port.isEmpty() ? std::nullopt : std::optional(options.port.toStdString()));
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("txconfig"));
    QApplication::setApplicationVersion(QStringLiteral(TX_VERSION));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("txconfig")));

    tx::MessageBoxPrompts prompts;
    tx::MainFormContext context;
    context.driver = driver.get();
    context.prompts = &prompts;
    context.trace = trace.get();
    context.options = options;
    tx::TMainForm form(std::move(context));
    form.show();
    return app.exec();
}

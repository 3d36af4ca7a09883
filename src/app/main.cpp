#include <cstdio>
#include <memory>
#include <optional>

#include <QApplication>

#include "app/main_form.h"
#include "app/message_box_prompts.h"
#include "app/start_options.h"
#include "core/link/tty_driver.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("txconfig"));
    QApplication::setApplicationVersion(QStringLiteral(TX_VERSION));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("txconfig")));

    QStringList args = QApplication::arguments();
    args.removeFirst();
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

    std::unique_ptr<tx::CableDriver> driver;
    if (options.simulate) {
        std::fputs("--simulate: the virtual module is not part of this build yet\n", stderr);
        return 2;
    }
    driver = std::make_unique<tx::TtyDriver>(
        options.port.isEmpty() ? std::nullopt : std::optional(options.port.toStdString()));
    tx::MessageBoxPrompts prompts;
    tx::MainFormContext context;
    context.driver = driver.get();
    context.prompts = &prompts;
    context.options = options;
    tx::TMainForm form(std::move(context));
    form.show();
    return app.exec();
}

#pragma once

#include <QString>

class QWidget;

namespace tx {

// Every message box and file dialog of the configurator goes through this interface, so tests can
// script the answers and read the texts. All calls are modal and come from the UI thread.
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual void information(QWidget* parent, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& text) = 0;
    // Yes/No with the confirmation icon; true for Yes.
    virtual bool question(QWidget* parent, const QString& text) = 0;
    // The warning that no cable was found: titled `title`, centred on the screen, with a red
    // animated stripe.
    virtual void stripeWarning(QWidget* parent, const QString& title, const QString& text) = 0;
    // File dialogs; they start in the folder used last (else the home folder). An empty result
    // means the user cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& defaultSuffix) = 0;
};

} // namespace tx

#pragma once

#include "app/prompts.h"

namespace tx {

// The production prompts: QMessageBox with the system's icons and QFileDialog. Remembers the
// folder of the last file chosen for the next dialog.
class MessageBoxPrompts final : public Prompts {
public:
    MessageBoxPrompts();

    void information(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& text) override;
    void stripeWarning(QWidget* parent, const QString& title, const QString& text) override;
    QString openFile(QWidget* parent, const QString& title, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& defaultSuffix) override;

    const QString& lastFolder() const { return lastFolder_; }

private:
    void remember(const QString& file);
    QString lastFolder_;
};

// Titles of the boxes by kind.
inline constexpr const char* kInformationTitle = "Informace";
inline constexpr const char* kWarningTitle = "Varování";
inline constexpr const char* kErrorTitle = "Chyba";
inline constexpr const char* kQuestionTitle = "Potvrzení";

} // namespace tx

/*
 * Shows the program's message boxes and file dialogs through Qt. Each one runs under an arrow
 * cursor, and its text has its line breaks changed to LF. The file dialogs open in the folder of
 * the last file chosen, which starts as the home folder, and every non-empty choice updates it.
 */
#include "app/message_box_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "app/stripe_warning_dialog.h"

namespace tx {

namespace {

// The system's texts break lines with CR, LF or both; Qt needs LF alone.
QString plainLines(QString text) {
    // The order matters: CRLF and LFCR are folded first, so "a\r\nb" becomes "a\nb" rather than
    // "a\n\nb". Any lone CR left over becomes LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A box may come up while cable work shows the busy cursor; over the box the pointer is an arrow.
class ArrowCursor {
public:
    // The constructor pushes the arrow and the destructor pops it, so the cursor stack stays
    // balanced on every exit. Copying is deleted so that one push is never popped twice.
    ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;
};

void box(QWidget* parent, QMessageBox::Icon icon, const char* title, const QString& text) {
    ArrowCursor arrow;
    QMessageBox mb(icon, QString::fromUtf8(title), plainLines(text), QMessageBox::Ok, parent);
    mb.exec();
}

} // namespace

MessageBoxPrompts::MessageBoxPrompts() : lastFolder_(QDir::homePath()) {}

void MessageBoxPrompts::information(QWidget* parent, const QString& text) {
    box(parent, QMessageBox::Information, kInformationTitle, text);
}

void MessageBoxPrompts::warning(QWidget* parent, const QString& text) {
    box(parent, QMessageBox::Warning, kWarningTitle, text);
}

void MessageBoxPrompts::error(QWidget* parent, const QString& text) {
    box(parent, QMessageBox::Critical, kErrorTitle, text);
}

bool MessageBoxPrompts::question(QWidget* parent, const QString& text) {
    ArrowCursor arrow;
    QMessageBox mb(QMessageBox::Question, QString::fromUtf8(kQuestionTitle), plainLines(text),
                   QMessageBox::Yes | QMessageBox::No, parent);
    // The standard buttons are relabelled in Czech.
    mb.button(QMessageBox::Yes)->setText(QStringLiteral("Ano"));
    mb.button(QMessageBox::No)->setText(QStringLiteral("Ne"));
    // Any result other than Yes counts as No.
    return mb.exec() == QMessageBox::Yes;
}

void MessageBoxPrompts::stripeWarning(QWidget* parent, const QString& title, const QString& text) {
    ArrowCursor arrow;
    StripeWarningDialog dialog(title, plainLines(text), parent);
    dialog.exec();
}

QString MessageBoxPrompts::openFile(QWidget* parent, const QString& title, const QString& filter) {
    ArrowCursor arrow;
    // A cancelled dialog returns an empty string, which remember ignores.
    const QString file = QFileDialog::getOpenFileName(parent, title, lastFolder_, filter);
    remember(file);
    return file;
}

QString MessageBoxPrompts::saveFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& defaultSuffix) {
    ArrowCursor arrow;
    QFileDialog dialog(parent, title, lastFolder_, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // A cancel, or an accepted dialog with no selection, returns an empty string and leaves the
    // folder unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString file = dialog.selectedFiles().constFirst();
    remember(file);
    return file;
}

void MessageBoxPrompts::remember(const QString& file) {
    // The absolute folder is stored, so the next dialog opens there whatever the current directory
    // is.
    if (!file.isEmpty()) lastFolder_ = QFileInfo(file).absolutePath();
}

} // namespace tx

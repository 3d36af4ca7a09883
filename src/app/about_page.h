#pragma once

#include <functional>

#include <QUrl>
#include <QWidget>

class QCheckBox;
class QLabel;

namespace tx {

// The "O programu" page: what the program configures, its version, the maker's web address and
// the version history as links (underlined and blue while the mouse is over them), and the
// download button. Links open through `openUrl` (QDesktopServices in the program). Also the choice
// of the original receive timing, which the page only shows and reports; the window stores and
// applies it.
class AboutPage : public QWidget {
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl&)>;
    AboutPage(const QString& webAddress, UrlOpener openUrl, QWidget* parent = nullptr);

    // Shows the stored choice without reporting it. `forced` (--compat-timing) shows the box
    // checked and locked: the run uses the original timing whatever is stored.
    void showCompatTiming(bool stored, bool forced);

    // The maker's download page.
    static QUrl downloadUrl(const QString& webAddress);
    // "history.txt" in the program's own folder.
    static QUrl historyUrl();

signals:
    // The user changed the timing check box.
    void compatTimingToggled(bool on);

private:
    UrlOpener openUrl_;
    QCheckBox* compatTiming_ = nullptr;
};

// A label that acts as a link: plain black text, underlined and blue while hovered; emits
// clicked() on a left click.
class LinkLabel : public QWidget {
    Q_OBJECT
public:
    LinkLabel(const QString& name, const QString& text, QWidget* parent = nullptr);
    QLabel* label() const { return label_; }
    QString text() const;

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHovered(bool hovered);
    QLabel* label_;
};

} // namespace tx

/*
 * Builds the about page as one column of widgets: a title, text lines, two LinkLabel links and a
 * download button that all open addresses through the injected openUrl_ callback, the
 * compat-timing check box, and a hidden language group. LinkLabel wraps a single QLabel, restyles
 * it on mouse enter and leave, and emits clicked() on a left release inside itself. The check
 * box's user toggles are re-emitted as compatTimingToggled. showCompatTiming() sets the box with
 * its signals blocked, so the window can push the stored state without it coming back as a user
 * change.
 */
#include "app/about_page.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/hint.h"

namespace tx {

// The 1.15 font factor matches the text lines of AboutPage. The final setHovered(false) gives a
// new link its resting black, non-underlined look before the mouse ever enters.
LinkLabel::LinkLabel(const QString& name, const QString& text, QWidget* parent) : QWidget(parent) {
    label_ = new QLabel(text, this);
    label_->setObjectName(name);
    QFont f = label_->font();
    f.setPointSizeF(f.pointSizeF() * 1.15);
    label_->setFont(f);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(label_);
    setCursor(Qt::PointingHandCursor);
    setHovered(false);
}

QString LinkLabel::text() const {
    return label_->text();
}

// Copies the label's current font and palette, changes one property in each and sets them back, so
// the enlarged point size from the constructor is kept.
void LinkLabel::setHovered(bool hovered) {
    QFont f = label_->font();
    f.setUnderline(hovered);
    label_->setFont(f);
    QPalette p = label_->palette();
    p.setColor(QPalette::WindowText, hovered ? QColor(Qt::blue) : QColor(Qt::black));
    label_->setPalette(p);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QWidget::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    setHovered(false);
    QWidget::leaveEvent(event);
}

// Emitting only when the release falls inside the widget lets a press that is dragged off the link
// cancel the click. The base handler runs in either case.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QWidget::mouseReleaseEvent(event);
}

// Trailing slashes are stripped so the join never doubles them, e.g. "a/b//" gives
// "a/b/downloads.html". An empty address gives "/downloads.html".
QUrl AboutPage::downloadUrl(const QString& webAddress) {
    QString base = webAddress;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return QUrl(base + QStringLiteral("/downloads.html"));
}

// Resolved against the executable's folder, not the working directory, so the link works wherever
// the program is started from.
QUrl AboutPage::historyUrl() {
    return QUrl::fromLocalFile(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("history.txt")));
}

AboutPage::AboutPage(const QString& webAddress, UrlOpener openUrl, QWidget* parent)
    : QWidget(parent), openUrl_(std::move(openUrl)) {
    setObjectName(QStringLiteral("pageAbout"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(40, 40, 40, 40);
    v->setSpacing(10);

    auto* name = new QLabel(QStringLiteral("TX Config"), this);
    QFont nf = name->font();
    nf.setPointSizeF(nf.pointSizeF() * 2.2);
    nf.setBold(true);
    name->setFont(nf);
    v->addWidget(name);

    // Captures v and this by reference and is only called within this constructor. Each call adds
    // a 1.15× label with the given object name to the column and returns it.
    auto text = [&](const char* objectName, const QString& t) {
        auto* l = new QLabel(t, this);
        l->setObjectName(QString::fromLatin1(objectName));
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 1.15);
        l->setFont(f);
        v->addWidget(l);
        return l;
    };
    text("Label6", QStringLiteral("Konfigurační aplikace pro Orvake v3.x, v4.x, v5.0, v6.0,"));
    text("Label74", QStringLiteral("zvukový modul Halvo v2.x a Telemetrický modul v1.0"));
    v->addSpacing(12);
    text("Label12", QStringLiteral("Version: %1").arg(QStringLiteral(TX_VERSION)));
    v->addSpacing(12);

    auto* url = new LinkLabel(QStringLiteral("UrlLabel"), webAddress, this);
    setHint(url, QStringLiteral("Otevře webové stránky výrobce"));
    // Opens the label's current text, so the address shown and the address opened are always the
    // same string.
    connect(url, &LinkLabel::clicked, this, [this, url] { openUrl_(QUrl(url->text())); });
    v->addWidget(url, 0, Qt::AlignLeft);

    auto* history = new LinkLabel(QStringLiteral("Label20"), QStringLiteral("Historie verzí software"), this);
    setHint(history, QStringLiteral("Zobrazí seznam změn v jednotlivých verzích"));
    connect(history, &LinkLabel::clicked, this, [this] { openUrl_(historyUrl()); });
    v->addWidget(history, 0, Qt::AlignLeft);
    v->addSpacing(20);

    auto* download = new QPushButton(QStringLiteral("Stáhnout nejnovější verzi z internetu"), this);
    download->setObjectName(QStringLiteral("BitBtn3"));
    download->setMinimumSize(300, 32);
    setHint(download, QStringLiteral("Otevře stránku ke stažení nejnovější verze"));
    // Built once here and captured by value, so a click does not recompute it.
    const QUrl downloads = downloadUrl(webAddress);
    connect(download, &QPushButton::clicked, this, [this, downloads] { openUrl_(downloads); });
    v->addWidget(download, 0, Qt::AlignLeft);
    v->addSpacing(20);

    compatTiming_ = new QCheckBox(
        QStringLiteral("Původní časování komunikace (pomalejší, pro problematické kabely)"), this);
    compatTiming_->setObjectName(QStringLiteral("chbCompatTiming"));
    // The box's toggled signal is forwarded as-is. Changes made through showCompatTiming() are
    // blocked there and never reach this signal.
    connect(compatTiming_, &QCheckBox::toggled, this, &AboutPage::compatTimingToggled);
    v->addWidget(compatTiming_, 0, Qt::AlignLeft);
    // Must come after compatTiming_ is assigned, since it dereferences it. The result is an
    // unchecked, enabled box with the non-forced hint.
    showCompatTiming(false, false);

    // The user interface is Czech only; the language choice stays hidden and inert.
    auto* language = new QGroupBox(QStringLiteral("Language: "), this);
    language->setObjectName(QStringLiteral("gbLanguage"));
    auto* lh = new QHBoxLayout(language);
    for (const char* b : {"sbCzech", "sbEnglish"}) {
        // b + 2 skips the "sb" prefix of each object name, so the button texts are "Czech" and
        // "English".
        auto* button = new QPushButton(QString::fromLatin1(b + 2), language);
        button->setObjectName(QString::fromLatin1(b));
        button->setCheckable(true);
        button->setChecked(QLatin1String(b) == QLatin1String("sbCzech"));
        button->setEnabled(false);
        lh->addWidget(button);
    }
    language->hide();
    v->addWidget(language);
    v->addStretch(1);
}

// forced overrides stored: (false, false) gives an unchecked, enabled box; (true, false) a
// checked, enabled one; (either, true) a checked, disabled one. The blocker lasts to the end of
// the method, so none of these emits compatTimingToggled.
void AboutPage::showCompatTiming(bool stored, bool forced) {
    const QSignalBlocker quiet(compatTiming_);
    compatTiming_->setChecked(stored || forced);
    compatTiming_->setEnabled(!forced);
    setHint(compatTiming_,
            forced
                ? QStringLiteral("Zapnuto volbou --compat-timing pro tento běh; uložené nastavení se nemění")
                : QStringLiteral("Čeká na odpovědi modulu celá původní časová okna; volba platí od další "
                                 "operace a pamatuje se"));
}

} // namespace tx

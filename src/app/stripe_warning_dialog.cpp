/*
 * Shows a modal warning whose top edge carries a red band with a darker block that slides across
 * it. The constructor stacks the band above the icon, the text and a single OK button, and starts
 * the dialog's own timer. That timer calls Stripe::step every 10 ms, and each call moves the block
 * and repaints it. showEvent centres the frame on the primary screen once the dialog is shown.
 */
#include "app/stripe_warning_dialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace tx {

// The running red band: a light red track with a dark red block sliding across it.
class StripeWarningDialog::Stripe : public QWidget {
public:
    explicit Stripe(QWidget* parent) : QWidget(parent) { setFixedHeight(8); }
    void step() {
        // The block advances 3 px per tick and wraps modulo width + kBlock, so it slides fully off
        // the right edge before it comes back in from the left. For a 400 px band the cycle is
        // 520: offset 519 becomes 2, which draws the block at −118 with only 2 px visible. qMax
        // keeps the divisor at least 1.
        offset_ = (offset_ + 3) % qMax(1, width() + kBlock);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xF4, 0xC7, 0xC7));
        // The block's right edge sits at offset_, so offsets below kBlock leave part of it off the
        // left edge.
        p.fillRect(QRect(offset_ - kBlock, 0, kBlock, height()), QColor(0xD0, 0x10, 0x10));
    }

private:
    static constexpr int kBlock = 120;
    int offset_ = kBlock; // the block starts fully in view
};

StripeWarningDialog::StripeWarningDialog(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    setModal(true);
    auto* stripe = new Stripe(this);
    auto* icon = new QLabel(this);
    // The style's standard warning icon is drawn at 32×32, and the label is kept to the top of its
    // row next to multi-line text.
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lblWarningText"));
    label->setTextFormat(Qt::PlainText);
    // Without word wrap each line of the text keeps its own width, and the dialog widens to fit
    // the longest line.
    label->setWordWrap(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addWidget(label, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(stripe);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 10, 16, 0);
    inner->addLayout(body);
    inner->addWidget(buttons, 0, Qt::AlignHCenter);
    layout->addLayout(inner);

    connect(&timer_, &QTimer::timeout, stripe, [stripe] { stripe->step(); });
    // The timer is a member and the stripe is a child, so both live exactly as long as the dialog.
    timer_.start(10);
}

void StripeWarningDialog::showEvent(QShowEvent* event) {
    // The base showEvent runs first so that the frame geometry is known before it is re-centred.
    // If there is no primary screen, the dialog stays where Qt placed it.
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace tx

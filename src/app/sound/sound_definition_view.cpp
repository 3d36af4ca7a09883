/*
 * Shows, for each of two receiver inputs, eight label lines that show() fills from a
 * SoundConfigView, a warning about the engine files' extension, and one of two painted wiring
 * pictures. The constructor builds every part once. show() only rewrites label text, visibility,
 * enabled state and boldness. showWiring20() swaps which picture is visible. Hidden labels keep
 * their space, so changing content does not reflow the page.
 */
#include "app/sound/sound_definition_view.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tx {

namespace {

// Builds the QString from pointer and explicit length, because a string_view need not end in a
// null character.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The wiring picture: the module with its connectors, the receiver channels on the left, the
// speaker and the supply on the right. Hardware 2.1 and later have the SD card slot on the board.
class WiringPicture : public QWidget {
public:
    // The size is fixed, so the proportional geometry in paintEvent works on 420 by 150 pixels.
    WiringPicture(bool cardSlot, QWidget* parent) : QWidget(parent), cardSlot_(cardSlot) {
        setFixedSize(420, 150);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The board spans the middle 36 percent of the width, with a 14 pixel margin above and
        // below. At 420 by 150 it runs from x 134.4 to 285.6 and from y 14 to 136.
        const QRectF board(width() * 0.32, 14, width() * 0.36, height() - 28);
        p.setPen(QPen(QColor(0x20, 0x40, 0x20), 1.5));
        p.setBrush(QColor(0x2E, 0x7D, 0x32));
        p.drawRoundedRect(board, 6, 6);
        p.setPen(Qt::white);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(board.adjusted(0, 6, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   cardSlot_ ? QStringLiteral("Halvo v2.1+") : QStringLiteral("Halvo v2.0"));
        // The slot is a 28 by 16 rectangle, centred horizontally, ending 6 pixels above the
        // board's bottom edge.
        if (cardSlot_) {
            p.setBrush(QColor(0x90, 0x90, 0x90));
            p.drawRect(QRectF(board.center().x() - 14, board.bottom() - 22, 28, 16));
            p.drawText(QRectF(board.center().x() - 14, board.bottom() - 22, 28, 16), Qt::AlignCenter,
                       QStringLiteral("SD"));
        }
        // Returns from the bold title font to the widget's own font for the wire captions.
        p.setFont(font());
        // Draws a 3 pixel line from 8 pixels inside the widget's edge to the board's near side.
        // Its caption is centred in a 16 pixel strip that ends 2 pixels above the line.
        auto wire = [&](double y, bool left, const QString& text, const QColor& colour) {
            const double x0 = left ? 8 : board.right();
            const double x1 = left ? board.left() : width() - 8;
            p.setPen(QPen(colour, 3));
            p.drawLine(QPointF(x0, y), QPointF(x1, y));
            p.setPen(Qt::black);
            p.drawText(QRectF(x0, y - 18, x1 - x0, 16), Qt::AlignCenter, text);
        };
        // Each side carries two wires at 30 and 70 percent of the board height. With a board
        // height of 122 they lie at y 50.6 and 99.4.
        const double h = board.height();
        wire(board.top() + h * 0.30, true, QStringLiteral("VSTUP1"), QColor(0xE0, 0xA0, 0x00));
        wire(board.top() + h * 0.70, true, QStringLiteral("VSTUP2"), QColor(0xE0, 0xA0, 0x00));
        wire(board.top() + h * 0.30, false, QStringLiteral("REPRO 8 Ω"), QColor(0x30, 0x30, 0x30));
        wire(board.top() + h * 0.70, false, QStringLiteral("NAPÁJENÍ"), QColor(0xC0, 0x20, 0x20));
    }

private:
    bool cardSlot_;
};

// Creates eight labels in a vertical group and names them prefix plus 1 to 8, for example
// lblInput1_1 to lblInput1_8. It stores them in `labels` so show() can address them by index.
QGroupBox* inputList(const QString& title, const QString& prefix, std::array<QLabel*, 8>& labels,
                     QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    auto* v = new QVBoxLayout(g);
    v->setSpacing(2);
    for (int k = 0; k < 8; ++k) {
        auto* l = new QLabel(g);
        l->setObjectName(QStringLiteral("%1%2").arg(prefix).arg(k + 1));
        // A hidden line keeps its height, so the lists do not jump between modes.
        QSizePolicy sp = l->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        l->setSizePolicy(sp);
        labels[static_cast<std::size_t>(k)] = l;
        v->addWidget(l);
    }
    return g;
}

} // namespace

SoundDefinitionView::SoundDefinitionView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SoundDefinition20"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* lists = new QHBoxLayout;
    // Both lists get stretch factor 1, so they share the row's width equally.
    lists->addWidget(inputList(QStringLiteral("VSTUP 1 - bude přehrávat následující zvukové soubory: "),
                               QStringLiteral("lblInput1_"), input1_, this),
                     1);
    lists->addWidget(inputList(QStringLiteral("VSTUP 2 - bude přehrávat následující zvukové soubory: "),
                               QStringLiteral("lblInput2_"), input2_, this),
                     1);
    v->addLayout(lists);
    extension_ = new QLabel(qs(kWarningExtension), this);
    extension_->setObjectName(QStringLiteral("lblWarningExtension"));
    QSizePolicy sp = extension_->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    extension_->setSizePolicy(sp);
    v->addWidget(extension_);
    // Both pictures are created side by side; the trailing stretch keeps them at the left edge.
    auto* wiring = new QHBoxLayout;
    wiring20_ = new WiringPicture(false, this);
    wiring20_->setObjectName(QStringLiteral("ImgCon20"));
    wiring21_ = new WiringPicture(true, this);
    wiring21_->setObjectName(QStringLiteral("ImgCon21"));
    wiring->addWidget(wiring20_);
    wiring->addWidget(wiring21_);
    wiring->addStretch(1);
    v->addLayout(wiring);
    // Starts with only the picture without the card slot visible.
    showWiring20(true);
}

void SoundDefinitionView::showWiring20(bool wiring20) {
    wiring20_->setVisible(wiring20);
    wiring21_->setVisible(!wiring20);
}

void SoundDefinitionView::show(const SoundConfigView& view) {
    // One loop serves both inputs. Each pair holds pointers to a label array and the matching line
    // array, so the eight-step body handles input 1 and input 2 alike.
    for (auto [labels, lines] : {std::pair{&input1_, &view.input1}, std::pair{&input2_, &view.input2}})
        for (std::size_t k = 0; k < 8; ++k) {
            QLabel* l = (*labels)[k];
            const SoundLabel& line = (*lines)[k];
            l->setText(QString::fromStdString(line.text));
            l->setVisible(line.visible);
            l->setEnabled(line.enabled);
            // Boldness is set on a copy of the label's current font, so its other attributes stay.
            QFont f = l->font();
            f.setBold(line.bold);
            l->setFont(f);
        }
    // The warning's visibility comes straight from the view; the wiring picture is not touched
    // here.
    extension_->setVisible(view.warningExtensionVisible);
}

} // namespace tx

#include "app/service_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace tx {

namespace {

QString hex2(int v) {
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

// Editing a byte: hexadecimal digits only, two at most, shown upper case.
class ByteDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaxLength(2);
        edit->setFrame(false);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,2}"), edit));
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
            const int pos = edit->cursorPosition();
            edit->setText(t.toUpper());
            edit->setCursorPosition(pos);
        });
        return edit;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text().toUpper());
    }
};

} // namespace

ServiceGrid::ServiceGrid(const QString& name, QWidget* parent) : QTableWidget(kCells, kCells, parent) {
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(kCellSize);
    verticalHeader()->setMinimumSectionSize(kCellSize);
    horizontalHeader()->setDefaultSectionSize(kCellSize);
    verticalHeader()->setDefaultSectionSize(kCellSize);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setItemDelegate(new ByteDelegate(this));
    // Two digits must fit a 20-pixel cell without being elided.
    QFont f = font();
    f.setPixelSize(10);
    setFont(f);
    setTextElideMode(Qt::ElideNone);
    setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px; }"));

    const QColor headingBackground(0xE8, 0xE8, 0xE8);
    for (int r = 0; r < kCells; ++r) {
        for (int c = 0; c < kCells; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (r == 0 || c == 0) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(headingBackground);
                if (r == 0 && c > 0) item->setText(hex2(c - 1));
                if (c == 0 && r > 0) item->setText(hex2(16 * (r - 1)));
            } else {
                const int address = 16 * (r - 1) + (c - 1);
                item->setToolTip(QStringLiteral("Adresa %1h (%2)").arg(hex2(address)).arg(address));
                if (address == 0) item->setFlags(Qt::ItemIsEnabled);
            }
            setItem(r, c, item);
        }
    }
    setEnabled(false);
}

QString ServiceGrid::byteText(int address) const {
    if (address < 0 || address > 255) return {};
    return item(address / 16 + 1, address % 16 + 1)->text();
}

void ServiceGrid::setByteText(int address, const QString& text) {
    if (address < 0 || address > 255) return;
    item(address / 16 + 1, address % 16 + 1)->setText(text);
}

void ServiceGrid::setAddressHint(int address, const QString& hint) {
    if (address < 0 || address > 255) return;
    item(address / 16 + 1, address % 16 + 1)->setToolTip(hint);
}

QSize ServiceGrid::sizeHint() const {
    const int side = kCells * kCellSize + 2 * frameWidth();
    return {side, side};
}

} // namespace tx

/*
 * Builds a fixed 17 × 17 table: the first row and column are read-only headings, and the other
 * cells mirror the bytes of the MemoryImage held in image_. Text flows from the image to the
 * items. refresh rewrites every byte cell and sets the widget's enabled state from the image.
 * keyPressEvent lets the image judge each typed character, then updates only that cell and emits
 * byteEdited. Code that changes image() from outside must call refresh afterwards.
 */
#include "app/service_grid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace tx {

ServiceGrid::ServiceGrid(const QString& name, QWidget* parent) : QTableWidget(kCells, kCells, parent) {
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Both headers are hidden, but their fixed 20-pixel sections still set every row height and
    // column width.
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->setMinimumSectionSize(kCellSize);
        h->setDefaultSectionSize(kCellSize);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    // No scroll bars are needed, because sizeHint asks for the whole table.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells take keys directly through the image's rule, not through an editor.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true); // item status tips reach the status bar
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
            // GridCell takes the column first, then the row.
            const GridCell cell{c, r};
            if (r == 0 || c == 0) {
                // Heading cells are enabled but not selectable, and they carry no hint.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(headingBackground);
                item->setText(QString::fromStdString(MemoryImage::heading(cell)));
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                const QString hint = QString::fromStdString(MemoryImage::hint(cell));
                item->setToolTip(hint);
                item->setStatusTip(hint);
            }
            setItem(r, c, item);
        }
    }
    refresh();
}

// cellOf maps an address to its cell; for example, address 0x12 (18) lies in row 2, column 3.
QTableWidgetItem* ServiceGrid::cellItem(int address) const {
    const GridCell cell = MemoryImage::cellOf(address);
    return item(cell.row, cell.column);
}

void ServiceGrid::refresh() {
    for (int a = 0; a < MemoryImage::kCells; ++a)
        cellItem(a)->setText(QString::fromStdString(image_.text(a)));
    setEnabled(image_.enabled());
}

QString ServiceGrid::byteText(int address) const {
    // Out-of-range addresses return an empty string instead of reaching item().
    if (address < 0 || address >= MemoryImage::kCells) return {};
    return cellItem(address)->text();
}

void ServiceGrid::keyPressEvent(QKeyEvent* event) {
    const int r = currentRow(), c = currentColumn();
    // Only single-character key text typed in a byte cell is handled here; navigation keys and
    // heading cells fall through to QTableWidget.
    if (r >= 1 && c >= 1 && event->text().size() == 1) {
        const int address = MemoryImage::address({c, r});
        if (image_.keyPress(address, event->text().at(0).toLatin1())) {
            cellItem(address)->setText(QString::fromStdString(image_.text(address)));
            emit byteEdited(address);
        }
        // Accepted even when the image rejects the character, so the base class never sees
        // printable keys typed in byte cells.
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

QSize ServiceGrid::sizeHint() const {
    // With a frame width of 1, for example, side is 17 × 20 + 2 = 342 pixels.
    const int side = kCells * kCellSize + 2 * frameWidth();
    return {side, side};
}

} // namespace tx

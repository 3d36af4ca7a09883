#pragma once

#include <QTableWidget>

#include "core/service/memory_image.h"

namespace tx {

// The 17 × 17 memory view of a "Servis" sub-page over the core's MemoryImage: column 0 and row 0
// are the headings ("00" .. "0F" across, "00" .. "F0" down); the cell in column c and row r
// (1..16) shows the byte at address 16·(r − 1) + (c − 1). Keys typed into a cell follow the
// image's key rule (hexadecimal digits, upper case, a full cell starts again); each cell's hint is
// its address. Every cell is 20 × 20 pixels, text centred. The grid is enabled exactly when the
// image is (a service read or an EEPROM file load enables it). UI thread only.
class ServiceGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ServiceGrid(const QString& name, QWidget* parent = nullptr);

    static constexpr int kCells = 17;
    static constexpr int kCellSize = 20;

    MemoryImage& image() { return image_; }
    const MemoryImage& image() const { return image_; }
    // Shows the image's texts and enabled state after the image was changed from outside.
    void refresh();
    // Text of the byte cell for `address` (0..255).
    QString byteText(int address) const;

    QSize sizeHint() const override;

signals:
    // The user changed the text of a cell by typing.
    void byteEdited(int address);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableWidgetItem* cellItem(int address) const;
    MemoryImage image_;
};

} // namespace tx

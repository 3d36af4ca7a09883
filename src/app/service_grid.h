#pragma once

#include <QTableWidget>

namespace tx {

// The 17 × 17 memory view of a "Servis" sub-page: column 0 and row 0 are headings ("00" .. "0F"
// across, "00" .. "F0" down); the cell in column c and row r (1..16) holds the byte at address
// 16·(r − 1) + (c − 1) as two upper-case hexadecimal digits. Typing accepts hexadecimal digits
// only (at most two, shown upper case); address 0 is never edited. Every cell is 20 × 20 pixels,
// text centred. The grid starts disabled; a service read or an EEPROM file load enables it.
// UI thread only.
class ServiceGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ServiceGrid(const QString& name, QWidget* parent = nullptr);

    static constexpr int kCells = 17;
    static constexpr int kCellSize = 20;

    // Text of the byte cell for `address` (0..255).
    QString byteText(int address) const;
    void setByteText(int address, const QString& text);
    // A hint for one address (shown as tool tip and status text), e.g. what the byte configures.
    void setAddressHint(int address, const QString& hint);

    QSize sizeHint() const override;
};

} // namespace tx

#pragma once

#include <memory>

#include <QObject>

#include "core/service/voltage.h"

class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace tx {

class ModulePage;
class ServiceGrid;
class ValueField;
struct ServicePage;

// The handlers of a page's "Servis" sub-page over the core's service functions: "Service read"
// (with the repair question), "Service write", "Open EEPROM" / "Save EEPROM", and where the page
// has them "Read voltage", the correction and "HW RESET"; on the sound page the grid's menu of
// the overvoltage records. The memory image and the voltage state live here, on the UI thread;
// an operation works on a copy and its outcome is applied here when it is done. Owned by the
// page (a child object). UI thread only.
class ServiceTab : public QObject {
    Q_OBJECT
public:
    // `subPage` is the "Servis" sub-page the page has laid out; its controls are found by name.
    ServiceTab(ModulePage& page, QWidget* subPage);

    // The sound page's grid menu (`PopupMenu3`); nullptr on the other pages.
    QMenu* gridMenu() const { return gridMenu_; }

    void btnServiceReadClick();
    void btnServiceWriteClick();
    void btnOpenEEPFileClick();
    void btnSaveEEPFileClick();
    void btnReadUccClick();
    void eKorekceUccChange(int correction);
    void lblHwResetClick();

private:
    void applyImage(const MemoryImage& image);
    void showVoltage();
    void buildGridMenu();
    QString eepromFilter() const;

    ModulePage& page_;
    const ServicePage& service_;
    ServiceGrid* grid_;
    std::unique_ptr<VoltageCorrection> voltage_;
    QLabel* voltageLabel_ = nullptr;
    QLabel* unitLabel_ = nullptr;
    ValueField* correction_ = nullptr;
    QMenu* gridMenu_ = nullptr;
};

} // namespace tx

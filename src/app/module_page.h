#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "core/link/cable_detection.h"
#include "core/protocol/version_gate.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace tx {

class FirmwareTab;
class OperationHost;
class Prompts;
class ServiceGrid;
class ServiceTab;
class Session;

// A module operation: a core function run on the cable worker with the session and the host.
using Operation = std::function<void(Session& session, OperationHost& host)>;

// What the main window lends each page: starting operations (on the worker, pages locked), the
// message boxes and file dialogs, and the folder of the settings files.
struct PageServices {
    std::function<void(Operation)> runOperation;
    Prompts* prompts = nullptr;
    QString settingsDir;
};

// The frame every module page shares: the sub-page control `pcSettings`N (tabs at the bottom),
// the cable group "Komunikační rozhraní: " (`ftName`N … `ftType`N), the module group "Modul: "
// (`lblRCsHWVersion`N, `lblRCsFWVersion`N), the "Autodetekce" and "Výchozí nastavení" buttons, the
// "Servis" and "Firmware" sub-pages, and the page's share of the operation lock: each operation
// control is registered with an optional condition that is looked at only when unlocking.
//
// A registered control acts only once its page connects a handler and marks it available; until
// then it stays disabled whatever the lock says, so nothing offers an operation that is not there.
// UI thread only.
class ModulePage : public QWidget {
    Q_OBJECT
public:
    int suffix() const { return suffix_; }
    const QString& caption() const { return caption_; }
    QTabWidget* settingsTabs() const { return tabs_; }
    // Index of the "Servis" / "Firmware" sub-page; -1 when the page has none.
    int serviceTab() const { return serviceTab_; }
    int firmwareTab() const { return firmwareTab_; }
    QPushButton* autodetectButton() const { return autodetect_; }
    QPushButton* defaultsButton() const { return defaults_; }

    // Called once by the main window before the page is shown.
    void attach(PageServices services) {
        services_ = std::move(services);
        servicesAttached();
    }

    // The cable group shows these labels.
    void showCable(const CableLabels& labels);
    // The module group: versions, the firmware label red when the firmware is not supported.
    void showModuleVersions(const QString& hw, const QString& fw, bool firmwareRed);
    // Both module labels "---" (firmware label colour left as the last handshake set it).
    void clearModuleVersions();
    QString cableName() const;

    // The version-dependent settings of this page's editor after an answered handshake; pages
    // whose editor has such controls apply them.
    virtual void applyVersionAdjustments(const VersionAdjustments& adjustments) { (void)adjustments; }

    // The page lock: every registered control gets `enabled` (and its condition when enabling).
    void setOperationControlsEnabled(bool enabled);
    bool operationControlsUnlocked() const { return unlocked_; }
    // Marks a registered control as backed by a handler, so the lock may enable it.
    void setOperationAvailable(QWidget* control, bool available = true);
    // Looks at the conditions again after what they depend on changed (the grid was filled, a
    // firmware file was loaded); the lock itself stays as it is.
    void refreshOperationControls();

    // The handlers of the "Servis" and "Firmware" sub-pages; nullptr where the page has none.
    ServiceTab* serviceFunctions() const { return serviceFunctions_; }
    FirmwareTab* firmwareFunctions() const { return firmwareFunctions_; }

signals:
    void autodetectClicked();
    void downloadClicked();

protected:
    // The service handlers start operations, ask the user and reach the page's controls.
    friend class ServiceTab;
    friend class FirmwareTab;

    ModulePage(int suffix, const QString& caption, const QString& subtitle, QWidget* parent);

    // A new sub-page; its layout holds the editor area at the top and a button row at the bottom
    // (see buttonRow()).
    QWidget* addSubPage(const QString& caption);
    // The row of operation buttons at the bottom of a sub-page.
    static QLayout* buttonRow(QWidget* subPage);
    static QVBoxLayout* editorArea(QWidget* subPage);
    // The line that tells the user this editor is still to come.
    void addEditorPending(QWidget* subPage, const QString& what);
    // Replaces the sub-page's "still to come" line by `editor`.
    static void placeEditor(QWidget* subPage, QWidget* editor);
    // A push button registered with the lock, placed in the sub-page's button row.
    QPushButton* addOperationButton(QWidget* subPage, const QString& name, const QString& text,
                                    const QString& hint, std::function<bool()> condition = {});
    void registerOperationControl(QWidget* control, std::function<bool()> condition = {});

    // "Konfigurace": the editor area and "Vyčíst konfiguraci" / "Zapsat konfiguraci".
    QWidget* addConfigurationPage();
    // A sub-page of presets (a program or an input table) with "Vyčíst předvolby" /
    // "Zapsat předvolby". `editor` names the editor in the pending line, `what` the presets in
    // the hints ("Přečte <what> z modulu").
    QWidget* addPresetsPage(const QString& caption, const QString& editor, const QString& what,
                            const QString& readName, const QString& writeName);
    // "Servis": the memory grid, "Service read/write", "Open/Save EEPROM", and on some pages the
    // supply voltage ("Read voltage", the correction) and "HW RESET".
    void addServicePage(bool voltageAndReset);
    // "Firmware": file size and version, progress, load and upload, the download button.
    // `inLock`: the upload button takes part in the lock (conditioned on a loaded file).
    void addFirmwarePage(const QString& downloadButtonName, bool uploadInLock);

    // The page has its services (settings folder included): the place to fill it from its files.
    virtual void servicesAttached() {}

    QString n(const char* prefix) const; // prefix + page suffix, e.g. "btnREADCFG" → "btnREADCFG40"

    // For the page's handlers: start an operation, ask the user, find the settings files.
    void startOperation(Operation operation) { services_.runOperation(std::move(operation)); }
    Prompts& prompts() const { return *services_.prompts; }
    const QString& settingsDir() const { return services_.settingsDir; }

    ServiceGrid* grid_ = nullptr;
    QLabel* fileFwVersion_ = nullptr;

private:
    struct Control {
        QWidget* widget;
        std::function<bool()> condition;
        bool available = false;
    };
    void applyLock(Control& c);
    QWidget* buildSidePanel(const QString& subtitle);

    int suffix_;
    QString caption_;
    QTabWidget* tabs_ = nullptr;
    QPushButton* autodetect_ = nullptr;
    QPushButton* defaults_ = nullptr;
    QLabel* ftName_ = nullptr;
    QLabel* ftSN_ = nullptr;
    QLabel* ftDrv_ = nullptr;
    QLabel* ftLbr_ = nullptr;
    QLabel* ftFw_ = nullptr;
    QLabel* ftType_ = nullptr;
    QLabel* hwVersion_ = nullptr;
    QLabel* fwVersion_ = nullptr;
    int serviceTab_ = -1;
    int firmwareTab_ = -1;
    ServiceTab* serviceFunctions_ = nullptr;
    FirmwareTab* firmwareFunctions_ = nullptr;
    bool unlocked_ = false;
    std::vector<Control> controls_;
    PageServices services_;
};

} // namespace tx

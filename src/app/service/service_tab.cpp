/*
 * Connects the buttons and voltage controls of a service sub-page to the core service functions,
 * with the page grid's MemoryImage as the state the UI thread edits. Device work is started
 * through the page's startOperation with shared copies of the image, and of the voltage state
 * where needed. The worker fills its copy and posts the outcome back with a queued invokeMethod,
 * so widgets and the grid's image change only on the UI thread. File load and save act on the
 * grid's image directly, without an operation. applyImage and showVoltage push changed state back
 * into the widgets.
 */
#include "app/service/service_tab.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>

#include "app/module_page.h"
#include "app/prompts.h"
#include "app/service_grid.h"
#include "app/value_field.h"
#include "core/protocol/result_codes.h"
#include "core/service/eeprom_file.h"
#include "core/service/service_image.h"
#include "core/service/service_operations.h"
#include "core/service/service_page.h"

namespace tx {

namespace {

const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

// The size is passed explicitly, so the view needs no terminating null and may contain embedded
// nulls.
QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Default replaces the whole palette with a fresh QPalette, which drops an earlier Green or Red;
// the other two cases change only the WindowText role of the label's current palette.
void setColour(QLabel* label, VoltageColour colour) {
    QPalette p = label->palette();
    switch (colour) {
    case VoltageColour::Default:
        p = QPalette();
        break;
    case VoltageColour::Green:
        p.setColor(QPalette::WindowText, kGreen);
        break;
    case VoltageColour::Red:
        p.setColor(QPalette::WindowText, kRed);
        break;
    }
    label->setPalette(p);
}

} // namespace

// service_ binds to the result of servicePage for the page's suffix, so that lookup must return a
// non-null page that outlives this object.
ServiceTab::ServiceTab(ModulePage& page, QWidget* subPage)
    : QObject(&page), page_(page), service_(*servicePage(page.suffix())), grid_(page.grid_) {
    // Controls are found by the name page.n builds from a prefix. A button that is not found is
    // skipped, so one constructor serves pages that lack some controls.
    auto button = [&](const char* prefix) { return subPage->findChild<QPushButton*>(page.n(prefix)); };
    auto wire = [&](const char* prefix, void (ServiceTab::*handler)()) {
        QPushButton* b = button(prefix);
        if (!b) return;
        connect(b, &QPushButton::clicked, this, handler);
        page_.setOperationAvailable(b);
    };
    wire("btnServiceRead", &ServiceTab::btnServiceReadClick);
    wire("btnServiceWrite", &ServiceTab::btnServiceWriteClick);
    wire("btnOpenEEPFile", &ServiceTab::btnOpenEEPFileClick);
    wire("btnSaveEEPFile", &ServiceTab::btnSaveEEPFileClick);

    // The voltage controls are set up only when correctionAddress is non-zero. Otherwise voltage_
    // stays null, and neither the read-voltage button nor the correction field is wired to a
    // handler.
    if (service_.correctionAddress != 0) {
        voltage_ = std::make_unique<VoltageCorrection>(service_);
        voltageLabel_ = subPage->findChild<QLabel*>(page.n("lblKorekceUcc"));
        unitLabel_ = subPage->findChild<QLabel*>(page.n("lblKorekceUnit"));
        correction_ = subPage->findChild<ValueField*>(page.n("udKorekceUcc"));
        // The telemetry label carries its unit in its own text.
        if (unitLabel_ && service_.voltageForm == VoltageReplyForm::Telemetry) unitLabel_->hide();
        if (correction_) {
            // The field's range comes from VoltageCorrection's limits, and each value's text is
            // produced by correctionText.
            correction_->setRange(VoltageCorrection::kMin, VoltageCorrection::kMax);
            correction_->setTextFor([](int value) { return fromUtf8(correctionText(value)); });
            connect(correction_, &QSpinBox::valueChanged, this, &ServiceTab::eKorekceUccChange);
        }
        wire("btnReadUcc", &ServiceTab::btnReadUccClick);
        // Fills the labels and the field from the initial voltage state, before any measurement
        // exists.
        showVoltage();
    }
    if (service_.hasReset) wire("lblHwReset", &ServiceTab::lblHwResetClick);
    // The grid's context menu is built only for the page numbered 20.
    if (service_.page() == 20) buildGridMenu();
}

// With an eepromExtension of ".eep", for example, this yields "EEPROM data (*.eep)".
QString ServiceTab::eepromFilter() const {
    return QStringLiteral("EEPROM data (*%1)").arg(fromUtf8(service_.eepromExtension));
}

void ServiceTab::applyImage(const MemoryImage& image) {
    // Assigning replaces every cell and the image's enabled state; refresh then writes the texts
    // and enables or disables the grid to match.
    grid_->image() = image;
    grid_->refresh();
    // An enabled grid is what lets "Service write" and "Save EEPROM" work.
    page_.refreshOperationControls();
}

void ServiceTab::btnServiceReadClick() {
    // The worker reads into its own copy, so grid edits made during the exchange do not touch it.
    // The grid changes only if the read finishes with one of the two accepted codes.
    auto image = std::make_shared<MemoryImage>(grid_->image());
    // The ServicePage is captured by pointer rather than by value, so it must outlive the
    // operation.
    const ServicePage* service = &service_;
    page_.startOperation([this, image, service](Session& session, OperationHost& host) {
        // The question belongs to the exchange: the worker waits here for the user's answer.
        const RepairDecision repair = [this] {
            // BlockingQueuedConnection makes the worker wait until the UI thread has asked the
            // question. Writing to the worker's local yes is therefore finished before
            // invokeMethod returns. The lambda must not run on this object's own thread.
            bool yes = false;
            QMetaObject::invokeMethod(
                this, [this, &yes] { yes = page_.prompts().question(&page_, fromUtf8(kRepairQuestion)); },
                Qt::BlockingQueuedConnection);
            return yes;
        };
        const std::uint8_t code = serviceRead(session, host, *service, *image, repair);
        // Any code other than kResultEepromRead and kResultTableRepaired leaves the grid as it
        // was.
        if (code == kResultEepromRead || code == kResultTableRepaired)
            QMetaObject::invokeMethod(
                this, [this, image] { applyImage(*image); }, Qt::QueuedConnection);
    });
}

void ServiceTab::btnServiceWriteClick() {
    // A cell without two digits is refused here, before the pages lock or anything is sent.
    const ServiceBlock block = serviceBlockData(service_, grid_->image());
    if (!block.error.empty()) {
        page_.prompts().error(&page_, fromUtf8(block.error));
        return;
    }
    // The copy is taken after validation, so the worker sends the image that was checked even if
    // the grid is edited meanwhile.
    auto image = std::make_shared<const MemoryImage>(grid_->image());
    const ServicePage* service = &service_;
    page_.startOperation([this, image, service](Session& session, OperationHost& host) {
        const ServiceWriteOutcome out = serviceWrite(session, host, *service, *image);
        // Only a non-empty refusal produces a message. Its text is converted on the worker and
        // shown as an error on the UI thread.
        if (!out.refusal.empty()) {
            const QString text = fromUtf8(out.refusal);
            QMetaObject::invokeMethod(
                this, [this, text] { page_.prompts().error(&page_, text); }, Qt::QueuedConnection);
        }
    });
}

void ServiceTab::btnOpenEEPFileClick() {
    const QString path = page_.prompts().openFile(&page_, QStringLiteral("Open EEPROM"), eepromFilter());
    // An empty path, or one that does not exist, returns without any message.
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    // Loading into a copy means a failed load leaves the grid untouched; only a load with no
    // problem reaches applyImage.
    MemoryImage image = grid_->image();
    const std::string problem = EepromFile::load(path.toStdString(), image);
    if (!problem.empty()) {
        page_.prompts().error(&page_, fromUtf8(problem));
        return;
    }
    applyImage(image);
}

void ServiceTab::btnSaveEEPFileClick() {
    const QString chosen =
        page_.prompts().saveFile(&page_, QStringLiteral("Save EEPROM"), eepromFilter(), QString());
    if (chosen.isEmpty()) return;
    // The chosen name is passed through EepromFile::withExtension with the service page before
    // saving.
    const auto path = EepromFile::withExtension(chosen.toStdString(), service_);
    // Runs synchronously on the UI thread, so the grid's image is saved directly without a copy.
    const std::string problem = EepromFile::save(grid_->image(), path);
    if (!problem.empty()) page_.prompts().error(&page_, fromUtf8(problem));
}

void ServiceTab::btnReadUccClick() {
    // The measurement works on copies of the voltage state and the image; only the measured value,
    // in hundredths, comes back to the UI thread.
    auto measured = std::make_shared<VoltageCorrection>(*voltage_);
    auto image = std::make_shared<MemoryImage>(grid_->image());
    const ServicePage* service = &service_;
    page_.startOperation([this, measured, image, service](Session& session, OperationHost& host) {
        // Any result other than kResultNone ends without touching the UI.
        if (measureVoltage(session, host, *service, *measured, *image) != kResultNone) return;
        const int hundredths = measured->measured();
        QMetaObject::invokeMethod(
            this,
            [this, hundredths] {
                // Applied to the page's own state: the grid may have been edited meanwhile.
                voltage_->measurementArrived(hundredths, grid_->image());
                grid_->refresh();
                showVoltage();
            },
            Qt::QueuedConnection);
    });
}

void ServiceTab::eKorekceUccChange(int correction) {
    // Each change of the field goes through voltage_, which may write into the grid's image, so
    // the grid is refreshed before the labels.
    voltage_->setCorrection(correction, grid_->image());
    grid_->refresh();
    showVoltage();
}

void ServiceTab::showVoltage() {
    if (voltageLabel_) {
        voltageLabel_->setText(QString::fromStdString(voltage_->label()));
        setColour(voltageLabel_, voltage_->colour());
    }
    // The unit turns green with a measurement and keeps that colour while the correction moves.
    if (unitLabel_ && voltage_->measured() != 0) setColour(unitLabel_, VoltageColour::Green);
    if (correction_) {
        // Without the blocker, setValue would emit valueChanged and re-enter eKorekceUccChange,
        // applying the same correction to the image again.
        QSignalBlocker block(correction_);
        correction_->setValue(voltage_->correction());
    }
}

void ServiceTab::lblHwResetClick() {
    const ServicePage* service = &service_;
    page_.startOperation([this, service](Session& session, OperationHost& host) {
        // The information prompt appears only when the reset result has done set.
        if (!hardwareReset(session, host, *service).done) return;
        QMetaObject::invokeMethod(
            this, [this] { page_.prompts().information(&page_, fromUtf8(kResetDoneText)); },
            Qt::QueuedConnection);
    });
}

void ServiceTab::buildGridMenu() {
    // Parented to the grid, so the grid owns and deletes the menu.
    gridMenu_ = new QMenu(grid_);
    gridMenu_->setObjectName(QStringLiteral("PopupMenu3"));
    QAction* caption = gridMenu_->addAction(fromUtf8(maxVoltageCaption(grid_->image())));
    caption->setObjectName(QStringLiteral("Maxnapt1"));
    QAction* counter = gridMenu_->addAction(QStringLiteral("Smazat počítadlo přepětí"));
    counter->setObjectName(QStringLiteral("Smazatpocitadlopept1"));
    QAction* maximum = gridMenu_->addAction(QStringLiteral("Smazat maximální napětí"));
    maximum->setObjectName(QStringLiteral("Smazatmaximlnnapt1"));
    // PopupMenu3Popup: the caption follows the cells each time the menu opens.
    connect(gridMenu_, &QMenu::aboutToShow, this,
            [this, caption] { caption->setText(fromUtf8(maxVoltageCaption(grid_->image()))); });
    connect(counter, &QAction::triggered, this, [this] {
        // Both clear actions edit the grid's image in place, then refresh shows the changed cells.
        clearOvervoltageCounter(grid_->image());
        grid_->refresh();
    });
    connect(maximum, &QAction::triggered, this, [this] {
        clearMaxVoltage(grid_->image());
        grid_->refresh();
    });
    // With CustomContextMenu, the grid emits customContextMenuRequested instead of showing a
    // default menu. The position arrives in viewport coordinates, which the popup maps to global
    // coordinates.
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { gridMenu_->popup(grid_->viewport()->mapToGlobal(at)); });
}

} // namespace tx

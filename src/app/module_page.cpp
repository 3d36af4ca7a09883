/*
 * Builds the common frame of each module page: a tab control of sub-pages beside a fixed-width
 * side panel with the cable labels, the module labels and the autodetect and defaults buttons.
 * Derived pages add sub-pages through addSubPage and its variants. Every sub-page has an editor
 * area and a button row, which are found again by their object names. Operation controls are
 * recorded in controls_, and applyLock recomputes each one's enabled state from the page lock, the
 * control's availability, an optional condition and an optional running check. Object names end in
 * the page's suffix, so the same widget on different pages gets distinct names.
 */
#include "app/module_page.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/hint.h"
#include "app/service/firmware_tab.h"
#include "app/service/service_tab.h"
#include "app/service_grid.h"
#include "app/value_field.h"

namespace tx {

namespace {

// The placeholder also marks "nothing loaded": the firmware upload condition compares the file
// version label against it.
constexpr const char* kNone = "---";
constexpr int kSideWidth = 236;

QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(QString::fromLatin1(kNone), parent);
    l->setObjectName(name);
    // The values can be selected with the mouse, so a serial number or version can be copied.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

void setLabelColor(QLabel* label, const QColor& color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

} // namespace

ModulePage::ModulePage(int suffix, const QString& caption, const QString& subtitle, QWidget* parent)
    : QWidget(parent), suffix_(suffix), caption_(caption) {
    // Setting the suffix first matters, because every n() call below appends it.
    setObjectName(QStringLiteral("page%1").arg(suffix));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(n("pcSettings"));
    tabs_->setTabPosition(QTabWidget::South);
    tabs_->setDocumentMode(false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buildSidePanel(subtitle));
}

QString ModulePage::n(const char* prefix) const {
    // On page 30, n("btnServiceWrite") gives "btnServiceWrite30", the kind of name the main window
    // looks up to disable buttons after an unlock.
    return QString::fromLatin1(prefix) + QString::number(suffix_);
}

QWidget* ModulePage::buildSidePanel(const QString& subtitle) {
    auto* side = new QWidget(this);
    side->setFixedWidth(kSideWidth);
    auto* v = new QVBoxLayout(side);
    v->setContentsMargins(0, 0, 0, 0);

    auto* title = new QLabel(caption_, side);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.6);
    tf.setBold(true);
    title->setFont(tf);
    auto* sub = new QLabel(subtitle, side);
    setLabelColor(sub, QColor(0x55, 0x55, 0x55));
    v->addWidget(title);
    v->addWidget(sub);
    v->addSpacing(8);

    auto* cable = new QGroupBox(QStringLiteral("Komunikační rozhraní: "), side);
    cable->setObjectName(n("gbCable"));
    auto* cf = new QFormLayout(cable);
    cf->setLabelAlignment(Qt::AlignRight);
    // Pages 30, 50 and 60 spell their firmware label with a capital W.
    const bool capitalW = suffix_ == 30 || suffix_ == 50 || suffix_ == 60;
    ftName_ = valueLabel(n("ftName"), cable);
    ftSN_ = valueLabel(n("ftSN"), cable);
    ftDrv_ = valueLabel(n("ftDrv"), cable);
    ftLbr_ = valueLabel(n("ftLbr"), cable);
    ftFw_ = valueLabel(n(capitalW ? "ftFW" : "ftFw"), cable);
    ftType_ = valueLabel(n("ftType"), cable);
    cf->addRow(QStringLiteral("Název:"), ftName_);
    cf->addRow(QStringLiteral("Sériové č.:"), ftSN_);
    cf->addRow(QStringLiteral("Verze:"), ftFw_);
    cf->addRow(QStringLiteral("Typ chipu:"), ftType_);
    cf->addRow(QStringLiteral("Driver:"), ftDrv_);
    cf->addRow(QStringLiteral("Library:"), ftLbr_);
    setHint(cable, QStringLiteral("Převodník TX_BRIDGE, přes který se připojuje modul"));
    v->addWidget(cable);

    auto* module = new QGroupBox(QStringLiteral("Modul: "), side);
    module->setObjectName(n("gbModule"));
    auto* mf = new QFormLayout(module);
    mf->setLabelAlignment(Qt::AlignRight);
    hwVersion_ = valueLabel(n("lblRCsHWVersion"), module);
    fwVersion_ = valueLabel(n("lblRCsFWVersion"), module);
    mf->addRow(QStringLiteral("HW verze:"), hwVersion_);
    mf->addRow(QStringLiteral("FW verze:"), fwVersion_);
    setHint(module, QStringLiteral("Verze modulu zjištěná při poslední komunikaci"));
    v->addWidget(module);

    autodetect_ = new QPushButton(QStringLiteral("Autodetekce"), side);
    autodetect_->setObjectName(n("btnAutodetekce"));
    autodetect_->setMinimumHeight(30);
    setHint(autodetect_, QStringLiteral("Zjistí připojený modul a otevře jeho stránku"));
    connect(autodetect_, &QPushButton::clicked, this, &ModulePage::autodetectClicked);
    // The autodetect button starts disabled like every registered control; it needs both
    // availability and an unlocked page.
    registerOperationControl(autodetect_);
    v->addWidget(autodetect_);

    v->addStretch(1);
    defaults_ = new QPushButton(QStringLiteral("Výchozí nastavení"), side);
    defaults_->setObjectName(n("btnDefault"));
    // The defaults button is not registered as an operation control, so the page lock never
    // changes it; it stays disabled and hidden until code elsewhere changes it.
    defaults_->setEnabled(false);
    defaults_->hide();
    setHint(defaults_, QStringLiteral("Nastaví všechny volby stránky na výchozí hodnoty"));
    v->addWidget(defaults_);
    return side;
}

QWidget* ModulePage::addSubPage(const QString& caption) {
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(10, 10, 10, 10);
    auto* editor = new QVBoxLayout;
    editor->setObjectName(QStringLiteral("editorArea"));
    v->addLayout(editor, 1);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("buttonRow"));
    // The leading stretch pushes later buttons to the right; insertWidget(0, …) can still place
    // one on the left.
    row->addStretch(1);
    v->addLayout(row);
    tabs_->addTab(page, caption);
    return page;
}

QVBoxLayout* ModulePage::editorArea(QWidget* subPage) {
    // findChild searches recursively, and each sub-page has its own layout of this name, so the
    // lookup must start from the sub-page, not from the whole page.
    return subPage->findChild<QVBoxLayout*>(QStringLiteral("editorArea"));
}

QLayout* ModulePage::buttonRow(QWidget* subPage) {
    return subPage->findChild<QHBoxLayout*>(QStringLiteral("buttonRow"));
}

void ModulePage::addEditorPending(QWidget* subPage, const QString& what) {
    auto* frame = new QLabel(subPage);
    frame->setObjectName(QStringLiteral("lblEditorPending"));
    frame->setText(QStringLiteral("%1 – modul %2: v této verzi programu zatím není hotovo.\n"
                                  "Tlačítka operací této záložky proto zůstávají nedostupná.")
                       .arg(what, caption_));
    frame->setAlignment(Qt::AlignCenter);
    frame->setWordWrap(true);
    frame->setMargin(18);
    frame->setStyleSheet(QStringLiteral("QLabel { background: #F6F7F9; border: 1px dashed #A0A8B4;"
                                        " color: #4A5360; }"));
    auto* area = editorArea(subPage);
    // An empty editor area centres the line; below existing content it follows that content.
    if (area->count() == 0) {
        area->addStretch(1);
        area->addWidget(frame);
        area->addStretch(2);
    } else {
        area->insertWidget(area->count() - 1, frame);
    }
}

void ModulePage::placeEditor(QWidget* subPage, QWidget* editor) {
    QVBoxLayout* area = editorArea(subPage);
    // Deleting the label first also removes its item from the area. The loop then removes the
    // remaining spacers, so the editor ends up alone in the area.
    delete subPage->findChild<QLabel*>(QStringLiteral("lblEditorPending"));
    while (QLayoutItem* item = area->takeAt(0)) delete item; // the pending line's spacers
    area->addWidget(editor);
}

void ModulePage::resetCaption() {
    QWidget* w = window();
    // Everything from " - [" onwards is cut off; a title without it stays as it is.
    w->setWindowTitle(w->windowTitle().section(QStringLiteral(" - ["), 0, 0));
}

void ModulePage::showCaptionFile(const QString& fileName) {
    resetCaption();
    QWidget* w = window();
    // The old file name is removed first, so "TX Config … - [a.cfg]" becomes "… - [b.cfg]" rather
    // than gaining a second bracket.
    w->setWindowTitle(w->windowTitle() + QStringLiteral(" - [") + fileName + QStringLiteral("]"));
}

void ModulePage::registerOperationControl(QWidget* control, std::function<bool()> condition) {
    // New entries start unavailable and disabled; setOperationAvailable marks them available, and
    // later lock changes enable them.
    controls_.push_back({control, std::move(condition), false, {}});
    control->setEnabled(false);
}

void ModulePage::registerStopControl(QWidget* control, std::function<bool()> running) {
    // A stop control has no condition; its running check lets it stay enabled under the page lock
    // while its operation runs.
    controls_.push_back({control, {}, false, std::move(running)});
    control->setEnabled(false);
}

QPushButton* ModulePage::addOperationButton(QWidget* subPage, const QString& name, const QString& text,
                                            const QString& hint, std::function<bool()> condition) {
    auto* b = new QPushButton(text, subPage);
    b->setObjectName(name);
    b->setMinimumSize(140, 28);
    setHint(b, hint);
    // The button is added after the row's stretch, so the operation buttons line up on the right
    // in the order they are added.
    static_cast<QHBoxLayout*>(buttonRow(subPage))->addWidget(b);
    registerOperationControl(b, std::move(condition));
    return b;
}

void ModulePage::setOperationAvailable(QWidget* control, bool available) {
    // Every entry for the widget is updated, so a control registered twice stays consistent.
    for (Control& c : controls_) {
        if (c.widget != control) continue;
        c.available = available;
        applyLock(c);
    }
}

void ModulePage::applyLock(Control& c) {
    // With the page unlocked and the control available, the condition decides; with the page
    // locked, only a running control is enabled. For example, with unlocked_ false, available true
    // and running() true, the control is enabled, so a stop button works during the operation that
    // locked the page.
    bool on = unlocked_ && c.available;
    if (on && c.condition) on = c.condition();
    if (c.available && c.running && c.running()) on = true;
    c.widget->setEnabled(on);
}

void ModulePage::refreshOperationControls() {
    for (Control& c : controls_) applyLock(c);
}

void ModulePage::setOperationControlsEnabled(bool enabled) {
    unlocked_ = enabled;
    for (Control& c : controls_) applyLock(c);
}

void ModulePage::showCable(const CableLabels& labels) {
    ftName_->setText(QString::fromStdString(labels.name));
    ftSN_->setText(QString::fromStdString(labels.serial));
    ftDrv_->setText(QString::fromStdString(labels.driver));
    ftLbr_->setText(QString::fromStdString(labels.library));
    ftFw_->setText(QString::fromStdString(labels.firmware));
    ftType_->setText(QString::fromStdString(labels.type));
    QFont f = ftFw_->font();
    f.setBold(labels.firmwareBold);
    ftFw_->setFont(f);
    switch (labels.firmwareColor) {
    case LabelColor::Green:
        setLabelColor(ftFw_, QColor(0x00, 0x80, 0x00));
        break;
    case LabelColor::Red:
        setLabelColor(ftFw_, QColor(0xFF, 0x00, 0x00));
        break;
    case LabelColor::WindowText:
        // A default-constructed palette takes back the green or red that earlier calls set.
        ftFw_->setPalette(QPalette());
        break;
    }
}

QString ModulePage::cableName() const {
    return ftName_->text();
}

void ModulePage::showModuleVersions(const QString& hw, const QString& fw, bool firmwareRed) {
    hwVersion_->setText(hw);
    fwVersion_->setText(fw);
    // The colour is set on every call, so a red firmware label becomes black again once the
    // versions match.
    setLabelColor(fwVersion_, firmwareRed ? QColor(0xFF, 0x00, 0x00) : QColor(Qt::black));
}

void ModulePage::clearModuleVersions() {
    // Only the texts are cleared; the firmware colour stays until the next version report.
    hwVersion_->setText(QString::fromLatin1(kNone));
    fwVersion_->setText(QString::fromLatin1(kNone));
}

QWidget* ModulePage::addConfigurationPage() {
    QWidget* page = addSubPage(QStringLiteral("Konfigurace"));
    addEditorPending(page, QStringLiteral("Editor konfigurace"));
    addOperationButton(page, n("btnREADCFG"), QStringLiteral("Vyčíst konfiguraci"),
                       QStringLiteral("Přečte konfiguraci z modulu"));
    addOperationButton(page, n("btnWRTCFG"), QStringLiteral("Zapsat konfiguraci"),
                       QStringLiteral("Zapíše konfiguraci do modulu"));
    return page;
}

QWidget* ModulePage::addPresetsPage(const QString& caption, const QString& editor, const QString& what,
                                    const QString& readName, const QString& writeName) {
    QWidget* page = addSubPage(caption);
    addEditorPending(page, editor);
    addOperationButton(page, readName, QStringLiteral("Vyčíst předvolby"),
                       QStringLiteral("Přečte %1 z modulu").arg(what));
    addOperationButton(page, writeName, QStringLiteral("Zapsat předvolby"),
                       QStringLiteral("Zapíše %1 do modulu").arg(what));
    return page;
}

void ModulePage::addServicePage(bool voltageAndReset) {
    QWidget* page = addSubPage(QStringLiteral("Servis"));
    // The index is kept so the main window can hide or show this sub-page by start-up mode.
    serviceTab_ = tabs_->indexOf(page);
    auto* top = new QHBoxLayout;
    editorArea(page)->addLayout(top);
    // The stretch under the top row keeps it at the top and gives addEditorPending a last item to
    // insert before.
    editorArea(page)->addStretch(1);

    auto* dump = new QGroupBox(QStringLiteral("Výpis vnitřní EEPROM: "), page);
    auto* dv = new QVBoxLayout(dump);
    grid_ = new ServiceGrid(n("StringGrid"), dump);
    grid_->setFixedSize(grid_->sizeHint());
    setHint(grid_, QStringLiteral("Obsah paměti modulu; naplní se čtením (Service read) nebo ze souboru"));
    dv->addWidget(grid_);
    top->addWidget(dump);

    auto* right = new QVBoxLayout;
    top->addLayout(right);
    top->addStretch(1);
    auto* memory = new QGroupBox(QStringLiteral("Paměť modulu: "), page);
    auto* mv = new QVBoxLayout(memory);
    right->addWidget(memory);
    // The grid being enabled stands for "filled", so writing and saving need a read or an opened
    // file first.
    auto gridFilled = [this] { return grid_->isEnabled(); };
    // The lambda captures page and this by reference; it is used only while this function runs.
    auto add = [&](QLayout* into, const char* prefix, const QString& text, const QString& hint,
                   std::function<bool()> condition = {}) {
        auto* b = new QPushButton(text, page);
        b->setObjectName(n(prefix));
        b->setMinimumSize(130, 26);
        setHint(b, hint);
        into->addWidget(b);
        registerOperationControl(b, std::move(condition));
        return b;
    };
    add(mv, "btnServiceRead", QStringLiteral("Service read"),
        QStringLiteral("Přečte celou paměť modulu do tabulky"));
    add(mv, "btnServiceWrite", QStringLiteral("Service write"),
        QStringLiteral("Zapíše tabulku zpět do paměti modulu"), gridFilled);
    add(mv, "btnOpenEEPFile", QStringLiteral("Open EEPROM"), QStringLiteral("Načte obsah paměti ze souboru"));
    add(mv, "btnSaveEEPFile", QStringLiteral("Save EEPROM"), QStringLiteral("Uloží tabulku do souboru"),
        gridFilled);

    if (voltageAndReset) {
        auto* ucc = new QGroupBox(QStringLiteral("Napájecí napětí: "), page);
        auto* uf = new QVBoxLayout(ucc);
        add(uf, "btnReadUcc", QStringLiteral("Read voltage"), QStringLiteral("Změří napájecí napětí modulu"));
        auto* value = new QLabel(QStringLiteral("0.00"), ucc);
        value->setObjectName(n("lblKorekceUcc"));
        QFont vf = value->font();
        vf.setPointSizeF(vf.pointSizeF() * 1.4);
        vf.setBold(true);
        value->setFont(vf);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* unit = new QLabel(QStringLiteral("V"), ucc);
        unit->setObjectName(n("lblKorekceUnit"));
        auto* shown = new QHBoxLayout;
        shown->addWidget(value, 1);
        shown->addWidget(unit);
        uf->addLayout(shown);
        // The field names itself ("Korekce: -0.03 V"); it moves in steps of 0.01 V.
        auto* correction = new ValueField(n("eKorekceUcc"), n("udKorekceUcc"), ucc);
        setHint(correction, QStringLiteral("Oprava měření napětí v setinách voltu; zapíše se do modulu "
                                           "s příštím Service write"));
        uf->addWidget(correction);
        right->addWidget(ucc);

        auto* reset = new QGroupBox(QStringLiteral("Reset: "), page);
        auto* rv = new QVBoxLayout(reset);
        add(rv, "lblHwReset", QStringLiteral("HW RESET"), QStringLiteral("Restartuje modul"));
        right->addWidget(reset);
    }
    right->addStretch(1);
    serviceFunctions_ = new ServiceTab(*this, page);
}

void ModulePage::addFirmwarePage(const QString& downloadButtonName, bool uploadInLock) {
    QWidget* page = addSubPage(QStringLiteral("Firmware"));
    firmwareTab_ = tabs_->indexOf(page);
    auto* box = new QGroupBox(QStringLiteral("Aktualizace firmware modulu %1: ").arg(caption_), page);
    auto* g = new QGridLayout(box);
    g->setColumnStretch(1, 1);
    auto label = [&](const char* prefix, const QString& text) {
        auto* l = new QLabel(text, box);
        l->setObjectName(n(prefix));
        return l;
    };
    g->addWidget(new QLabel(QStringLiteral("Velikost souboru:"), box), 0, 0);
    g->addWidget(label("lblFileSize", QStringLiteral("0 b")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Verze firmware v souboru:"), box), 1, 0);
    fileFwVersion_ = label("lblFileFwVersion", QString::fromLatin1(kNone));
    g->addWidget(fileFwVersion_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Přeneseno:"), box), 2, 0);
    g->addWidget(label("lblPrenesenoDat", QStringLiteral("0 b")), 2, 1);
    auto* gauge = new QProgressBar(box);
    gauge->setObjectName(n("ggPrubeh"));
    gauge->setValue(0);
    g->addWidget(gauge, 3, 0, 1, 2);
    editorArea(page)->addWidget(box);
    editorArea(page)->addStretch(1);

    auto* download = new QPushButton(QStringLiteral("Stáhnout firmware z internetu"), page);
    download->setObjectName(downloadButtonName);
    download->setMinimumSize(200, 28);
    setHint(download, QStringLiteral("Otevře stránku s firmware ke stažení"));
    connect(download, &QPushButton::clicked, this, &ModulePage::downloadClicked);
    // Inserted at index 0, ahead of the stretch, so the download button sits on the left while the
    // operation buttons sit on the right.
    static_cast<QHBoxLayout*>(buttonRow(page))->insertWidget(0, download);

    addOperationButton(page, n("btnOpenFw"), QStringLiteral("Otevřít soubor firmware"),
                       QStringLiteral("Načte soubor s firmware (.bin)"));
    // The upload button is not added through addOperationButton, so without uploadInLock it is
    // never registered. The page lock then leaves it disabled as created.
    auto* write = new QPushButton(QStringLiteral("Nahrát firmware do modulu"), page);
    write->setObjectName(n("btnWriteFw"));
    write->setMinimumSize(140, 28);
    write->setEnabled(false);
    setHint(write, QStringLiteral("Nahraje načtený firmware do modulu"));
    static_cast<QHBoxLayout*>(buttonRow(page))->addWidget(write);
    if (uploadInLock)
        registerOperationControl(write, [this] { return fileFwVersion_->text() != QLatin1String(kNone); });
    firmwareFunctions_ = new FirmwareTab(*this, page);
}

} // namespace tx

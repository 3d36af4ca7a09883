/*
 * Assembles the page of module 20. It holds the configuration tab with the editor and two SD card
 * buttons, the definition sub-page with the definition view and the library panel, and then the
 * service and firmware pages. The editor pushes each new view to the definition view and signals
 * changes that mark the definition tab until the sub-page changes. Module reads and writes run
 * through startOperation with worker lambdas, whose result callbacks merge the returned block into
 * the editor's values. Card work goes through locator_, which each card handler and the library
 * panel dereference at call time.
 */
#include "app/sound_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/hint.h"
#include "app/page_operation.h"
#include "app/prompts.h"
#include "app/sound/sound_config_editor.h"
#include "app/sound/sound_definition_view.h"
#include "app/sound/sound_library_panel.h"
#include "core/modules/sound/sound_operations.h"
#include "core/modules/sound/sound_rules.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/program_rules.h"
#include "core/protocol/result_codes.h"
#include "core/sdcard/card_locator.h"
#include "core/sdcard/sound_card.h"

namespace tx {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

SoundPage::SoundPage(QWidget* parent)
    : ModulePage(20, QStringLiteral("Halvo v2.x"), QStringLiteral("Zvukový modul"), parent),
      editor_(new SoundConfigEditor(this)), definition_(new SoundDefinitionView(this)),
      locator_(std::make_unique<MountedCardLocator>()) {
    QWidget* config = addConfigurationPage();
    config->setObjectName(QStringLiteral("TabSheet15"));
    placeEditor(config, editor_);
    QWidget* sounds = addSubPage(qs(kDefinitionCaption));
    sounds->setObjectName(QStringLiteral("TabSheet17"));
    // The definition tab's index is kept so markDefinition and pcSettings20Change can restyle its
    // caption.
    definitionTab_ = settingsTabs()->indexOf(sounds);
    placeEditor(sounds, definition_);
    // The lambda reads locator_ on every call, so a locator set later with setCardLocator also
    // reaches the panel.
    library_ = new SoundLibraryPanel([this]() -> const CardLocator& { return *locator_; },
                                     [this](const CardMessage& m) { showCardMessage(m); }, sounds);
    editorArea(sounds)->addWidget(library_, 1);
    // The card buttons work without cable or module: they stand apart from the operation lock.
    auto* row = static_cast<QBoxLayout*>(buttonRow(config));
    struct CardButton {
        const char* name;
        const char* text;
        const char* hint;
        void (SoundPage::*handler)();
    };
    for (const CardButton& c : {CardButton{"btnSaveConfigToSD20", "Uložit na SD",
                                           "Uloží konfiguraci do souboru CONFIG.R20 na SD kartě [HALVO_SD]",
                                           &SoundPage::btnSaveConfigToSD20Click},
                                CardButton{"btnReadConfigOfSD20", "Vyčíst z SD",
                                           "Načte konfiguraci ze souboru CONFIG.S20 na SD kartě [HALVO_SD]",
                                           &SoundPage::btnReadConfigOfSD20Click}}) {
        auto* b = new QPushButton(QString::fromUtf8(c.text), config);
        b->setObjectName(QLatin1String(c.name));
        b->setMinimumSize(110, 28);
        setHint(b, QString::fromUtf8(c.hint));
        connect(b, &QPushButton::clicked, this, c.handler);
        // Each button goes in before the last three items of the row. With five items the first
        // lands at index 2, and the second, with six items, at index 3 right after it.
        row->insertWidget(row->count() - 3, b);
    }
    addServicePage(true);
    addFirmwarePage(n("btnDownloadFromInternet"), true);

    editor_->setWarn([this](const QString& text) { prompts().warning(this, text); });
    // The versions are read from the labels each time the editor asks, so they follow later
    // changes to those labels.
    editor_->setVersions([this] {
        auto label = [this](const char* name) { return findChild<QLabel*>(n(name))->text().toStdString(); };
        return std::pair{label("lblRCsHWVersion"), label("lblRCsFWVersion")};
    });
    editor_->setViewListener([this](const SoundConfigView& view) { definition_->show(view); });
    editor_->refresh();
    connect(editor_, &SoundConfigEditor::definitionChanged, this, &SoundPage::markDefinition);
    // currentChanged fires on every sub-page switch and clears the mark that definitionChanged
    // set.
    connect(settingsTabs(), &QTabWidget::currentChanged, this, &SoundPage::pcSettings20Change);

    for (auto [name, handler] : {std::pair{"btnREADCFG", &SoundPage::btnREAD20Click},
                                 std::pair{"btnWRTCFG", &SoundPage::btnWRTCFG20Click}}) {
        auto* button = findChild<QPushButton*>(n(name));
        connect(button, &QPushButton::clicked, this, handler);
        // These two buttons are registered with setOperationAvailable.
        setOperationAvailable(button);
    }
    connect(defaultsButton(), &QPushButton::clicked, this, &SoundPage::btnDefault20Click);
    defaultsButton()->setEnabled(true);
}

SoundPage::~SoundPage() = default;

void SoundPage::setCardLocator(std::unique_ptr<CardLocator> locator) {
    locator_ = std::move(locator);
}

void SoundPage::showCardMessage(const CardMessage& m) {
    // Information and Warning use their own prompts; any other kind is shown as an error.
    if (m.kind == MessageKind::Information)
        prompts().information(this, qs(m.text));
    else if (m.kind == MessageKind::Warning)
        prompts().warning(this, qs(m.text));
    else
        prompts().error(this, qs(m.text));
}

void SoundPage::btnSaveConfigToSD20Click() {
    // A failure to store the local settings is reported as a second error after the card's
    // message.
    const CardConfigResult r = saveConfigToCard(*locator_, editor_->values(), settingsPath());
    showCardMessage(r.message);
    if (r.settingsError) prompts().error(this, qs(*r.settingsError));
}

void SoundPage::btnReadConfigOfSD20Click() {
    // Reads into a copy, so the editor keeps its values unless the card read succeeds.
    BlockValues values = editor_->values();
    const CardConfigResult r = readConfigFromCard(*locator_, values);
    if (r.ok) {
        editor_->values() = values;
        editor_->valuesReplaced();
        // Version 2.2 leaves the wiring picture as it is. 2.0 selects the picture without the card
        // slot, and any other version selects the one with it.
        if (r.version != "2.2") definition_->showWiring20(r.version == "2.0");
        findChild<QLabel*>(n("lblRCsHWVersion"))->setText(QString::fromStdString(r.version));
    }
    showCardMessage(r.message);
}

std::filesystem::path SoundPage::settingsPath() const {
    return std::filesystem::path(settingsDir().toStdString()) / std::string(kSoundSettingsFile);
}

void SoundPage::servicesAttached() {
    // Loads the stored settings into the editor's values in place, then lets the editor update
    // from them.
    loadSoundSettings(settingsPath(), editor_->values());
    editor_->valuesReplaced();
}

void SoundPage::applyVersionAdjustments(const VersionAdjustments& adjustments) {
    // Each adjustment is applied only when it is present.
    if (adjustments.udRcs20Max) editor_->setVoltageMaximum(*adjustments.udRcs20Max);
    if (adjustments.showImgCon20) definition_->showWiring20(*adjustments.showImgCon20);
}

void SoundPage::btnWRTCFG20Click() {
    const SwitchOperationResult check = checkSwitchConfigWrite(editor_->values());
    // A warning from the check aborts before any operation starts.
    if (check.warning) {
        prompts().warning(this, qs(*check.warning));
        return;
    }
    // The path is computed here and captured by value, so the worker lambda needs nothing from the
    // page.
    const std::filesystem::path file = settingsPath();
    startOperation(onWorker(
        this, editor_->values(),
        [file](Session& s, OperationHost& h, BlockValues& b) { return writeSoundConfig(s, h, b, file); },
        [this](const Outcome<BlockValues, SwitchOperationResult>& o) {
            if (o.result.settingsError) prompts().error(this, qs(*o.result.settingsError));
            // A "2.0" module takes at most 5.5 V: the field shows what was sent.
            if (o.block.get(snd::Voltage) < editor_->values().get(snd::Voltage)) {
                editor_->values().set(snd::Voltage, o.block.get(snd::Voltage));
                editor_->refresh();
            }
        }));
}

void SoundPage::btnREAD20Click() {
    startOperation(onWorker(
        this, editor_->values(),
        [](Session& s, OperationHost& h, BlockValues& b) { return readSoundConfig(s, h, b); },
        [this](const Outcome<BlockValues, SwitchOperationResult>& o) {
            // Only the result code kResultConfigRead adopts the read block; any other outcome
            // leaves the editor's values unchanged.
            if (o.result.code != kResultConfigRead) return;
            editor_->values() = o.block;
            editor_->valuesReplaced();
        }));
}

void SoundPage::btnDefault20Click() {
    // Declining leaves the values unchanged and shows nothing further.
    if (!prompts().question(this, qs(kDefaultsQuestion))) return;
    editor_->values().applyDefaults();
    editor_->valuesReplaced();
    prompts().information(this, qs(kSoundDefaultsDone));
}

void SoundPage::markDefinition() {
    settingsTabs()->setTabText(definitionTab_, qs(kDefinitionChangedCaption));
    settingsTabs()->tabBar()->setTabTextColor(definitionTab_, QColor(0xC0, 0x00, 0x00));
}

void SoundPage::pcSettings20Change() {
    settingsTabs()->setTabText(definitionTab_, qs(kDefinitionCaption));
    // An invalid QColor returns the tab text to the style's default colour.
    settingsTabs()->tabBar()->setTabTextColor(definitionTab_, QColor());
}

} // namespace tx

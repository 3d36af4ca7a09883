#include "app/sound_page.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/page_operation.h"
#include "app/prompts.h"
#include "app/sound/sound_config_editor.h"
#include "app/sound/sound_definition_view.h"
#include "core/modules/sound/sound_operations.h"
#include "core/modules/sound/sound_rules.h"
#include "core/modules/sound/sound_tables.h"
#include "core/modules/switch_common/program_rules.h"
#include "core/protocol/result_codes.h"

namespace tx {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

SoundPage::SoundPage(QWidget* parent)
    : ModulePage(20, QStringLiteral("Halvo v2.x"), QStringLiteral("Zvukový modul"), parent),
      editor_(new SoundConfigEditor(this)), definition_(new SoundDefinitionView(this)) {
    QWidget* config = addConfigurationPage();
    config->setObjectName(QStringLiteral("TabSheet15"));
    placeEditor(config, editor_);
    QWidget* sounds = addSubPage(qs(kDefinitionCaption));
    sounds->setObjectName(QStringLiteral("TabSheet17"));
    definitionTab_ = settingsTabs()->indexOf(sounds);
    placeEditor(sounds, definition_);
    editorArea(sounds)->addStretch(1);
    addEditorPending(sounds, QStringLiteral("Práce s SD kartou"));
    addServicePage(true);
    addFirmwarePage(n("btnDownloadFromInternet"), true);

    editor_->setWarn([this](const QString& text) { prompts().warning(this, text); });
    editor_->setVersions([this] {
        auto label = [this](const char* name) { return findChild<QLabel*>(n(name))->text().toStdString(); };
        return std::pair{label("lblRCsHWVersion"), label("lblRCsFWVersion")};
    });
    editor_->setViewListener([this](const SoundConfigView& view) { definition_->show(view); });
    editor_->refresh();
    connect(editor_, &SoundConfigEditor::definitionChanged, this, &SoundPage::markDefinition);
    connect(settingsTabs(), &QTabWidget::currentChanged, this, &SoundPage::pcSettings20Change);

    for (auto [name, handler] : {std::pair{"btnREADCFG", &SoundPage::btnREAD20Click},
                                 std::pair{"btnWRTCFG", &SoundPage::btnWRTCFG20Click}}) {
        auto* button = findChild<QPushButton*>(n(name));
        connect(button, &QPushButton::clicked, this, handler);
        setOperationAvailable(button);
    }
    connect(defaultsButton(), &QPushButton::clicked, this, &SoundPage::btnDefault20Click);
    defaultsButton()->setEnabled(true);
}

std::filesystem::path SoundPage::settingsPath() const {
    return std::filesystem::path(settingsDir().toStdString()) / std::string(kSoundSettingsFile);
}

void SoundPage::servicesAttached() {
    loadSoundSettings(settingsPath(), editor_->values());
    editor_->valuesReplaced();
}

void SoundPage::applyVersionAdjustments(const VersionAdjustments& adjustments) {
    if (adjustments.udRcs20Max) editor_->setVoltageMaximum(*adjustments.udRcs20Max);
    if (adjustments.showImgCon20) definition_->showWiring20(*adjustments.showImgCon20);
}

void SoundPage::btnWRTCFG20Click() {
    const SwitchOperationResult check = checkSwitchConfigWrite(editor_->values());
    if (check.warning) {
        prompts().warning(this, qs(*check.warning));
        return;
    }
    const std::filesystem::path file = settingsPath();
    startOperation(onWorker(
        this, editor_->values(),
        [file](Session& s, OperationHost& h, BlockValues& b) { return writeSoundConfig(s, h, b, file); },
        [this](const Outcome<BlockValues>& o) {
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
        [this](const Outcome<BlockValues>& o) {
            if (o.result.code != kResultConfigRead) return;
            editor_->values() = o.block;
            editor_->valuesReplaced();
        }));
}

void SoundPage::btnDefault20Click() {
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
    settingsTabs()->tabBar()->setTabTextColor(definitionTab_, QColor());
}

} // namespace tx

/*
 * Builds the generation-6 page with module number 60 and places three block editors on its tabs:
 * configuration, the BASIC input table and the EXPERT input table, next to service and firmware
 * tabs. The configuration editor's protocol drives the channel rule of all three editors, and its
 * refreshed() signal keeps exactly one of the BASIC and EXPERT tabs visible. Write and read
 * buttons run block operations on a worker through startOperation, and a successful read replaces
 * the editor's values. servicesAttached() loads the saved settings into all three editors, and the
 * file buttons save or open the BASIC or EXPERT table.
 */
#include "app/switch6_page.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

#include "app/prompts.h"
#include "app/page_operation.h"
#include "app/switch6/switch6_basic_editor.h"
#include "app/switch6/switch6_config_editor.h"
#include "app/switch6/switch6_expert_editor.h"
#include "core/modules/switch6/switch6_files.h"
#include "core/modules/switch6/switch6_operations.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"
#include "core/modules/switch_common/program_rules.h"
#include "core/protocol/result_codes.h"

namespace tx {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

// The editors are created in the member initialisers with the page as parent, so they exist before
// the tabs are built and before the connections below are made.
Switch6Page::Switch6Page(QWidget* parent)
    : ModulePage(60, QStringLiteral("Orvak v6.0"), QStringLiteral("Spínací modul 6. generace"), parent),
      config_(new Switch6ConfigEditor(this)), basic_(new Switch6BasicEditor(this)),
      expert_(new Switch6ExpertEditor(this)) {
    placeEditor(addConfigurationPage(), config_);
    QWidget* basicPage =
        addPresetsPage(QStringLiteral("Konfigurace vstupu - BASIC"), QStringLiteral("Tabulka BASIC"),
                       QStringLiteral("tabulku BASIC"), n("btnREADDATA"), n("btnWRTDATA"));
    placeEditor(basicPage, basic_);
    // The tab indices are kept so showInputTab() can switch the two input tabs on and off.
    basicTab_ = settingsTabs()->indexOf(basicPage);
    QWidget* expertPage = addPresetsPage(QStringLiteral("Konfigurace vstupu - EXPERT"),
                                         QStringLiteral("Tabulka EXPERT"), QStringLiteral("tabulku EXPERT"),
                                         QStringLiteral("btnREADEXP_60"), QStringLiteral("btnWRTEXP_60"));
    placeEditor(expertPage, expert_);
    expertTab_ = settingsTabs()->indexOf(expertPage);
    addServicePage(true);
    addFirmwarePage(QStringLiteral("BitBtn28"), true);

    // The protocol is read from the configuration values on each call, so a protocol change
    // applies at once to later channel choices in every editor.
    auto protocol = [this] { return config_->values().get(sw6::Protocol); };
    auto warn = [this](const QString& text) { prompts().warning(this, text); };
    for (Switch6Editor* e : {static_cast<Switch6Editor*>(config_), static_cast<Switch6Editor*>(basic_),
                             static_cast<Switch6Editor*>(expert_)})
        e->setChannelRule(protocol, warn);
    connect(config_, &Switch6ConfigEditor::refreshed, this, &Switch6Page::showInputTab);
    // Called once here, so that only one input tab is visible before any refresh has run.
    showInputTab();

    // Generic lambda: handler may be a member function or a lambda. Each button is found by object
    // name and then marked as an operation button.
    auto operation = [this](const QString& name, auto handler) {
        auto* button = findChild<QPushButton*>(name);
        connect(button, &QPushButton::clicked, this, handler);
        setOperationAvailable(button);
    };
    operation(n("btnWRTCFG"), &Switch6Page::btnWRTCFG60Click);
    operation(n("btnWRTDATA"), &Switch6Page::btnWRTDATA60Click);
    operation(QStringLiteral("btnWRTEXP_60"), &Switch6Page::btnWRTEXP_60Click);
    // All three read buttons share one handler, which tells the block apart by the button's name.
    for (std::string_view name : {kReadConfigButton, kReadBasicButton, kReadExpertButton})
        operation(qs(name), [this, name] { Switch6ReadOperationClick(qs(name)); });
    connect(defaultsButton(), &QPushButton::clicked, this, &Switch6Page::btnDefault60Click);
    // The defaults button is enabled outright, with no link to operation availability.
    defaultsButton()->setEnabled(true);
    connect(basic_->saveButton(), &QPushButton::clicked, this, &Switch6Page::btnSaveBasicFile60Click);
    connect(basic_->openButton(), &QPushButton::clicked, this, &Switch6Page::btnOpenBasicFile60Click);
    connect(expert_->saveButton(), &QPushButton::clicked, this, &Switch6Page::btnSaveExpertFile60Click);
    connect(expert_->openButton(), &QPushButton::clicked, this, &Switch6Page::btnOpenExpertFile60Click);
}

std::filesystem::path Switch6Page::settingsPath() const {
    // The settings file is named by kSwitch6SettingsFile and lives in the page's settings
    // directory.
    return std::filesystem::path(settingsDir().toStdString()) / std::string(kSwitch6SettingsFile);
}

void Switch6Page::servicesAttached() {
    // The three blocks are loaded together, then copied into the editors one by one.
    Switch6Values values;
    loadSwitch6Settings(settingsPath(), values);
    config_->values() = values.config;
    basic_->values() = values.basic;
    expert_->values() = values.expert;
    for (Switch6Editor* e : {static_cast<Switch6Editor*>(config_), static_cast<Switch6Editor*>(basic_),
                             static_cast<Switch6Editor*>(expert_)})
        e->refresh();
}

void Switch6Page::showInputTab() {
    // When the view wants the BASIC tab, the EXPERT tab is hidden, and the other way round.
    const bool basic = switch6ConfigView(config_->values()).basicTabVisible;
    settingsTabs()->setTabVisible(basicTab_, basic);
    settingsTabs()->setTabVisible(expertTab_, !basic);
}

void Switch6Page::write(Switch6Editor* editor) {
    const SwitchOperationResult check = checkSwitchConfigWrite(editor->values());
    // A warning from the check stops the write before any worker starts.
    if (check.warning) {
        prompts().warning(this, qs(*check.warning));
        return;
    }
    const std::filesystem::path file = settingsPath();
    // The settings path is captured by value, so the worker does not read it from the page. On
    // completion, only a settings error is reported, and the editor's values are not replaced.
    startOperation(onWorker(
        this, editor->values(),
        [file](Session& s, OperationHost& h, BlockValues& b) { return writeSwitch6(s, h, b, file); },
        [this](const Outcome<BlockValues, SwitchOperationResult>& o) {
            if (o.result.settingsError) prompts().error(this, qs(*o.result.settingsError));
        }));
}

void Switch6Page::btnWRTCFG60Click() {
    write(config_);
}

void Switch6Page::btnWRTDATA60Click() {
    write(basic_);
}

void Switch6Page::btnWRTEXP_60Click() {
    write(expert_);
}

void Switch6Page::Switch6ReadOperationClick(const QString& button) {
    // Any name other than the configuration or BASIC read button selects the EXPERT editor.
    Switch6Editor* editor = button == qs(kReadConfigButton)  ? static_cast<Switch6Editor*>(config_)
                            : button == qs(kReadBasicButton) ? static_cast<Switch6Editor*>(basic_)
                                                             : static_cast<Switch6Editor*>(expert_);
    const std::string name = button.toStdString();
    startOperation(onWorker(
        this, editor->values(),
        [name](Session& s, OperationHost& h, BlockValues& b) {
            // Only the clicked button's block is looked at.
            SwitchOperationResult r;
            // The read's result code goes into the outcome that the completion handler checks.
            r.code = Switch6ReadOperation(s, h, name, {&b, &b, &b});
            return r;
        },
        [editor](const Outcome<BlockValues, SwitchOperationResult>& o) {
            // After a failed read, the editor keeps its values; on success, the worker's block
            // replaces them and is shown.
            if (!isSuccessCode(o.result.code)) return;
            editor->values() = o.block;
            editor->refresh();
        }));
}

void Switch6Page::btnDefault60Click() {
    // Defaults are applied only after confirmation, and only to the configuration block.
    if (!prompts().question(this, qs(kDefaultsQuestion))) return;
    config_->values().applyDefaults();
    // Refreshing also emits refreshed(), so the input tab follows the default type of
    // configuration.
    config_->refresh();
    prompts().information(this, qs(kDefaultsDone));
}

void Switch6Page::saveFile(Switch6Editor* editor, const QString& filter) {
    // The file format, and with it the extension, is chosen from the editor's values.
    const Switch6FileFormat& format = switch6FileFormat(editor->values());
    const QString name = prompts().saveFile(this, QStringLiteral("Uložit předvolby do souboru"), filter,
                                            qs(format.extension).mid(1));
    // An empty name means the dialog was cancelled.
    if (name.isEmpty()) return;
    const std::filesystem::path path =
        withProgramExtension(std::filesystem::path(name.toStdString()), format.extension);
    // A failure message shows as an error, and the caption keeps its previous file name.
    if (auto failure = saveSwitch6File(path, editor->values())) {
        prompts().error(this, qs(*failure));
        return;
    }
    // The caption shows the saved file's name, as it stands after withProgramExtension.
    showCaptionFile(QString::fromStdString(path.filename().string()));
}

void Switch6Page::openFile(Switch6Editor* editor, const QString& filter) {
    const QString name = prompts().openFile(this, QStringLiteral("Otevřít předvolby ze souboru"), filter);
    if (name.isEmpty()) return;
    // openSwitch6File reads into the editor's values directly.
    const Switch6FileOpen opened =
        openSwitch6File(std::filesystem::path(name.toStdString()), editor->values());
    if (!opened.ok) {
        // The kind of message decides between a warning and an error dialog. On either, the editor
        // is not refreshed and the caption stays.
        if (opened.kind == MessageKind::Warning)
            prompts().warning(this, qs(opened.message));
        else
            prompts().error(this, qs(opened.message));
        return;
    }
    editor->refresh();
    // The caption takes the file name as chosen in the dialog.
    showCaptionFile(QFileInfo(name).fileName());
}

void Switch6Page::btnSaveBasicFile60Click() {
    saveFile(basic_, QStringLiteral("Orvak v6.0 Basic (*.r6b)"));
}

void Switch6Page::btnOpenBasicFile60Click() {
    openFile(basic_, QStringLiteral("Orvak v6.0 Basic (*.r6b)"));
}

void Switch6Page::btnSaveExpertFile60Click() {
    saveFile(expert_, QStringLiteral("Orvak v6.0 Expert (*.r6e)"));
}

void Switch6Page::btnOpenExpertFile60Click() {
    openFile(expert_, QStringLiteral("Orvak v6.0 Expert(*.r6e)"));
}

} // namespace tx

/*
 * Shared behaviour of the generation 3, 4 and 5 switch pages. build() adds the configuration,
 * program, service and optional firmware sub-pages and connects the buttons. Each read or write
 * runs on the worker via onWorker with a copy of the block and finishes on the UI thread. Checks
 * that may warn or ask run before the operation starts. servicesAttached() fills both editors from
 * the settings file, and the file buttons move program values through the generation's program
 * file format. The page keeps a reference to its SwitchGeneration, which must outlive it.
 */
#include "app/switch/switch_page.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/page_operation.h"
#include "app/prompts.h"
#include "app/switch/config_editor.h"
#include "app/switch/program_editor.h"
#include "app/views/view30_form.h"
#include "app/views/view40_form.h"
#include "core/modules/switch_common/program_file.h"
#include "core/modules/switch_common/program_rules.h"
#include "core/modules/switch_common/switch_generation.h"
#include "core/modules/switch_common/switch_operations.h"
#include "core/modules/switch_common/switch_settings.h"
#include "core/protocol/result_codes.h"

namespace tx {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

SwitchPage::SwitchPage(const SwitchGeneration& generation, const QString& caption, const QString& subtitle,
                       QWidget* parent)
    : ModulePage(generation.page, caption, subtitle, parent), g_(generation) {}

// The editors must exist before the callbacks and connections below, which dereference config_ and
// program_.
void SwitchPage::build(ConfigEditor* config, bool voltageAndReset, bool firmware) {
    config_ = config;
    placeEditor(addConfigurationPage(), config_);
    QWidget* programPage = addPresetsPage(QStringLiteral("Program č.0"), QStringLiteral("Editor programu"),
                                          QStringLiteral("program"), n("btnREADDATA"), n("btnWRTDATA"));
    program_ = new ProgramEditor(g_, programPage);
    placeEditor(programPage, program_);
    addServicePage(voltageAndReset);
    if (firmware) addFirmwarePage(n("btnDownloadFromInternet"), true);

    config_->setWarn([this](const QString& text) { prompts().warning(this, text); });
    program_->setInform([this](const QString& text) { prompts().information(this, text); });
    connect(program_, &ProgramEditor::captionReset, this, &SwitchPage::resetCaption);
    connect(program_, &ProgramEditor::modelViewRequested, this, [this] {
        if (ModelViewForm* view = modelView()) view->showView();
    });
    // The preview feeds the model view even while it is closed, so it opens on the current step.
    connect(program_, &ProgramEditor::previewStepped, this,
            [this](int, const QList<bool>& leds, bool dimmed) {
                // The model view may not exist yet; the step is then dropped.
                ModelViewForm* view = modelView();
                if (!view) return;
                std::optional<LedColours> colours;
                // Colours are passed only for a dimmed step; otherwise the view receives none.
                if (dimmed) colours = program_->ledColours();
                view->setOutputs(std::vector<bool>(leds.begin(), leds.end()), colours);
            });
    connectOperation(n("btnREADCFG"), &SwitchPage::btnREADCFGClick);
    connectOperation(n("btnWRTCFG"), &SwitchPage::btnWRTCFGClick);
    connectOperation(n("btnREADDATA"), &SwitchPage::btnREADDATAClick);
    connectOperation(n("btnWRTDATA"), &SwitchPage::btnWRTDATAClick);
    connect(defaultsButton(), &QPushButton::clicked, this, &SwitchPage::btnDefaultClick);
    defaultsButton()->setEnabled(true);
    connect(program_->saveButton(), &QPushButton::clicked, this, &SwitchPage::btnSaveFileClick);
    connect(program_->openButton(), &QPushButton::clicked, this, &SwitchPage::btnOpenFileClick);
}

// setOperationAvailable lets the page manage the button's availability together with its other
// operations.
void SwitchPage::connectOperation(const QString& name, void (SwitchPage::*handler)()) {
    auto* button = findChild<QPushButton*>(name);
    connect(button, &QPushButton::clicked, this, handler);
    setOperationAvailable(button);
}

std::filesystem::path SwitchPage::settingsPath() const {
    return std::filesystem::path(settingsDir().toStdString()) / std::string(g_.settingsFile);
}

void SwitchPage::servicesAttached() {
    // Settings are loaded straight into both editors' stores, so each editor must then redraw from
    // its values.
    loadSwitchSettings(settingsPath(), config_->values(), program_->values());
    config_->refresh();
    program_->valuesReplaced();
}

ModelViewForm* SwitchPage::modelView() const {
    // Only generations 40 and 30 have a lighting view; any other page number gets nullptr.
    if (g_.page == 40) return TView40Form::of(this);
    if (g_.page == 30) return TView30Form::of(this);
    return nullptr;
}

bool SwitchPage::checked(const SwitchOperationResult& check) {
    if (check.warning) prompts().warning(this, qs(*check.warning));
    // A warning is shown and blocks the write; a declined check blocks silently.
    return !check.warning && !check.declined;
}

void SwitchPage::btnWRTCFGClick() {
    // The check runs on the UI thread before any cable work, so a refused write never starts the
    // worker.
    if (!checked(checkSwitchConfigWrite(config_->values()))) return;
    // The settings path is computed on the UI thread and copied into the worker lambda.
    const std::filesystem::path file = settingsPath();
    startOperation(onWorker(
        this, config_->values(),
        [g = &g_, file](Session& s, OperationHost& h, BlockValues& b) {
            return writeSwitchConfig(s, h, *g, b, file);
        },
        [this](const auto& o) {
            if (o.result.settingsError) prompts().error(this, qs(*o.result.settingsError));
            // configWritten runs whatever the result, receiving the block as the operation left
            // it.
            configWritten(o.block);
        }));
}

void SwitchPage::btnREADCFGClick() {
    startOperation(onWorker(
        this, config_->values(),
        [g = &g_](Session& s, OperationHost& h, BlockValues& b) { return readSwitchConfig(s, h, *g, b); },
        [this](const auto& o) {
            // Only a successful read replaces the editor's values; any other code leaves the page
            // as it was.
            if (o.result.code != kResultConfigRead) return;
            config_->values() = o.block;
            config_->refresh();
        }));
}

void SwitchPage::btnWRTDATAClick() {
    // Questions raised by the program check are asked here on the UI thread through the prompts.
    const Confirm ask = [this](std::string_view question) { return prompts().question(this, qs(question)); };
    if (!checked(checkSwitchProgramWrite(g_, program_->values(), ask))) return;
    const std::filesystem::path file = settingsPath();
    startOperation(onWorker(
        this, program_->values(),
        [g = &g_, file](Session& s, OperationHost& h, ProgramValues& p) {
            // The relay question has been answered on the UI thread already.
            return writeSwitchProgram(s, h, *g, p, file, [](std::string_view) { return true; });
        },
        [this](const auto& o) {
            if (o.result.settingsError) prompts().error(this, qs(*o.result.settingsError));
        }));
}

void SwitchPage::btnREADDATAClick() {
    startOperation(onWorker(
        this, program_->values(),
        [g = &g_](Session& s, OperationHost& h, ProgramValues& p) { return readSwitchProgram(s, h, *g, p); },
        [this](const auto& o) {
            // The program store is replaced only on a successful read, then the editor redraws
            // from it.
            if (o.result.code != kResultPresetsRead) return;
            program_->values() = o.block;
            program_->valuesReplaced();
        }));
}

void SwitchPage::btnDefaultClick() {
    // Declining leaves the values untouched; the defaults are applied only after the question is
    // confirmed.
    if (!prompts().question(this, qs(kDefaultsQuestion))) return;
    config_->values().applyDefaults();
    config_->refresh();
    prompts().information(this, qs(kDefaultsDone));
}

namespace {

QString fileFilter(const SwitchGeneration& g) {
    const QString ext = qs(g.programFile.extension);
    // Example: page 40 gives "Orvak v4.0" and page 50 gives "Orvak v5.0", while page 30 reads
    // "Orvak v3.x".
    const QString name =
        g.page == 30 ? QStringLiteral("Orvak v3.x") : QStringLiteral("Orvak v%1.0").arg(g.page / 10);
    return QStringLiteral("%1 (*%2)").arg(name, ext);
}

} // namespace

void SwitchPage::btnSaveFileClick() {
    const QString ext = qs(g_.programFile.extension);
    const QString name =
        prompts().saveFile(this, QStringLiteral("Uložit předvolby do souboru"), fileFilter(g_), ext.mid(1));
    if (name.isEmpty()) return;
    const std::filesystem::path path =
        withProgramExtension(std::filesystem::path(name.toStdString()), g_.programFile.extension);
    // A returned message means the save failed; it is shown, and neither the effects nor the
    // caption change.
    if (auto failure = saveProgramFile(g_.programFile, path, toProgramFile(g_, program_->values()))) {
        prompts().error(this, qs(*failure));
        return;
    }
    program_->effectsAfterFileSave();
    showCaptionFile(QString::fromStdString(path.filename().string()));
}

void SwitchPage::btnOpenFileClick() {
    const QString name =
        prompts().openFile(this, QStringLiteral("Otevřít předvolby ze souboru"), fileFilter(g_));
    if (name.isEmpty()) return;
    // The current values are converted and passed along with the path into openProgramFile.
    const ProgramFileOpen opened = openProgramFile(g_.programFile, std::filesystem::path(name.toStdString()),
                                                   toProgramFile(g_, program_->values()));
    if (!opened.ok) {
        // Each failure is shown with the prompt that matches its kind: warning, information, or
        // error as the fallback.
        if (opened.kind == MessageKind::Warning)
            prompts().warning(this, qs(opened.message));
        else if (opened.kind == MessageKind::Information)
            prompts().information(this, qs(opened.message));
        else
            prompts().error(this, qs(opened.message));
        return;
    }
    // Applies the file into the editor's store first, then runs the file-open effects, and redraws
    // last so the editor shows the final values.
    applyProgramFile(g_, opened.program, program_->values());
    program_->effectsAfterFileOpen();
    program_->valuesReplaced();
    showCaptionFile(QFileInfo(name).fileName());
}

} // namespace tx

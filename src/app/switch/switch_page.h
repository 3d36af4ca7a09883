#pragma once

#include <filesystem>

#include "app/module_page.h"

namespace tx {

class BlockValues;
class ConfigEditor;
class ModelViewForm;
class ProgramEditor;
struct SwitchGeneration;
struct SwitchOperationResult;

// What the switch pages of generations 3, 4 and 5 share: the "Konfigurace" sub-page with the
// generation's configuration editor, the "Program č.0" sub-page with the program editor, their
// operations (read and write of both blocks, run on the window's cable worker), the Default
// button, the program files and the page's settings file, from which the page is filled when the
// window lends it its services. UI thread only.
class SwitchPage : public ModulePage {
    Q_OBJECT
public:
    ConfigEditor* configEditor() const { return config_; }
    ProgramEditor* programEditor() const { return program_; }
    std::filesystem::path settingsPath() const;

    // Handlers of the operation, default and file buttons.
    void btnREADCFGClick();
    void btnWRTCFGClick();
    void btnREADDATAClick();
    void btnWRTDATAClick();
    void btnDefaultClick();
    void btnSaveFileClick();
    void btnOpenFileClick();

protected:
    SwitchPage(const SwitchGeneration& generation, const QString& caption, const QString& subtitle,
               QWidget* parent);
    // Builds the sub-pages around the generation's configuration editor (taken over).
    void build(ConfigEditor* config, bool voltageAndReset, bool firmware);
    void servicesAttached() override;
    // After a configuration write (whatever its result), with the values as the operation left
    // them: a "4.0" module has its voltage lowered before the frame is built.
    virtual void configWritten(const BlockValues& sent) { (void)sent; }

private:
    void connectOperation(const QString& name, void (SwitchPage::*handler)());
    void showCaptionFile(const QString& fileName);
    // The lighting view this page's preview feeds; nullptr for generation 5 or before it exists.
    ModelViewForm* modelView() const;
    // Shows a refused check's warning; true when the write may go ahead.
    bool checked(const SwitchOperationResult& check);
    void resetCaption();

    const SwitchGeneration& g_;
    ConfigEditor* config_ = nullptr;
    ProgramEditor* program_ = nullptr;
};

} // namespace tx

#pragma once

#include <filesystem>

#include "app/module_page.h"

namespace tx {

class Switch6BasicEditor;
class Switch6ConfigEditor;
class Switch6Editor;
class Switch6ExpertEditor;

// The generation-6 switch page (suffix 60): configuration, BASIC and EXPERT input tables, service,
// firmware. The type of configuration shows one of the two input tabs. Operations run on the
// window's cable worker; the page is filled from its settings file when the window lends it its
// services, and a confirmed write stores the block it wrote there. UI thread only.
class Switch6Page : public ModulePage {
    Q_OBJECT
public:
    explicit Switch6Page(QWidget* parent = nullptr);

    Switch6ConfigEditor* configEditor() const { return config_; }
    Switch6BasicEditor* basicEditor() const { return basic_; }
    Switch6ExpertEditor* expertEditor() const { return expert_; }
    std::filesystem::path settingsPath() const;

    // The write buttons of the three blocks.
    void btnWRTCFG60Click();
    void btnWRTDATA60Click();
    void btnWRTEXP_60Click();
    // btnREADCFG60, btnREADDATA60 and btnREADEXP_60: the page's read operation, told apart by the
    // clicked button's name.
    void Switch6ReadOperationClick(const QString& button);
    void btnDefault60Click();
    void btnSaveBasicFile60Click();
    void btnOpenBasicFile60Click();
    void btnSaveExpertFile60Click();
    void btnOpenExpertFile60Click();

protected:
    void servicesAttached() override;

private:
    void write(Switch6Editor* editor);
    void saveFile(Switch6Editor* editor, const QString& filter);
    void openFile(Switch6Editor* editor, const QString& filter);
    // The type-of-configuration rule: the input tab it selects is shown, the other hidden.
    void showInputTab();

    Switch6ConfigEditor* config_;
    Switch6BasicEditor* basic_;
    Switch6ExpertEditor* expert_;
    int basicTab_ = -1;
    int expertTab_ = -1;
};

} // namespace tx

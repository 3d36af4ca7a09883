#pragma once

#include <filesystem>

#include "app/module_page.h"

namespace tx {

class SoundConfigEditor;
class SoundDefinitionView;

// The sound module page (suffix 20): the configuration editor with its read, write and Default
// operations, the "Definice zvuku" lists, service and firmware. The page is filled from
// "halvo_v20.ini" when the window lends it its services and stores a confirmed write there.
// UI thread only.
class SoundPage : public ModulePage {
    Q_OBJECT
public:
    explicit SoundPage(QWidget* parent = nullptr);

    SoundConfigEditor* configEditor() const { return editor_; }
    std::filesystem::path settingsPath() const;
    void applyVersionAdjustments(const VersionAdjustments& adjustments) override;

    // Handlers of the operation and Default buttons.
    void btnREAD20Click();
    void btnWRTCFG20Click();
    void btnDefault20Click();

protected:
    void servicesAttached() override;

private:
    // The user changed what "Definice zvuku" lists: its tab is marked until the sub-page changes.
    void markDefinition();
    void pcSettings20Change();

    SoundConfigEditor* editor_;
    SoundDefinitionView* definition_;
    int definitionTab_ = -1;
};

} // namespace tx

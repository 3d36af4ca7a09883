#pragma once

#include <filesystem>
#include <memory>

#include "app/module_page.h"

namespace tx {

class CardLocator;
class SoundConfigEditor;
class SoundDefinitionView;
class SoundLibraryPanel;
struct CardMessage;

// The sound module page (suffix 20): the configuration editor with its read, write and Default
// operations and its copy on the SD card, the "Definice zvuku" lists and sound library, service
// and firmware. The page is filled from
// "halvo_v20.ini" when the window lends it its services and stores a confirmed write there.
// UI thread only.
class SoundPage : public ModulePage {
    Q_OBJECT
public:
    explicit SoundPage(QWidget* parent = nullptr);
    ~SoundPage() override;

    SoundConfigEditor* configEditor() const { return editor_; }
    std::filesystem::path settingsPath() const;
    void applyVersionAdjustments(const VersionAdjustments& adjustments) override;

    // Handlers of the operation and Default buttons.
    void btnREAD20Click();
    void btnWRTCFG20Click();
    void btnDefault20Click();
    void btnSaveConfigToSD20Click();
    void btnReadConfigOfSD20Click();

    // Where the card is looked for (the mounted volumes unless replaced, e.g. by a folder).
    void setCardLocator(std::unique_ptr<CardLocator> locator);
    SoundLibraryPanel* libraryPanel() const { return library_; }

protected:
    void servicesAttached() override;

private:
    // The user changed what "Definice zvuku" lists: its tab is marked until the sub-page changes.
    void markDefinition();
    void pcSettings20Change();
    void showCardMessage(const CardMessage& message);

    SoundConfigEditor* editor_;
    SoundDefinitionView* definition_;
    SoundLibraryPanel* library_ = nullptr;
    std::unique_ptr<CardLocator> locator_;
    int definitionTab_ = -1;
};

} // namespace tx

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QGroupBox>

#include "core/sdcard/sound_card.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tx {

// The group "Správa zvukové knihovny: " of the "Definice zvuku" sub-page: reads the library of
// the card in the PC's card reader into `TreeView1`, lets the user choose an engine sound and
// writes the choice to PATH.TXT. Works on the card alone, without cable or module. UI thread only.
class SoundLibraryPanel : public QGroupBox {
    Q_OBJECT
public:
    // `locator` finds the card before each operation; `show` shows one message box.
    SoundLibraryPanel(std::function<const CardLocator&()> locator,
                      std::function<void(const CardMessage&)> show, QWidget* parent = nullptr);

    void btnReadSoundBookOfSD20Click();
    void btnSaveSoundBookOfSD20Click();
    void TreeView1Change(QTreeWidgetItem* node);
    void SpeedButton3Click(); // expand the whole tree
    void SpeedButton4Click(); // collapse it

private:
    QLabel* value(const char* name, const QString& caption, int row);

    std::function<const CardLocator&()> locator_;
    std::function<void(const CardMessage&)> show_;
    QGridLayout* values_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QPushButton* save_ = nullptr;
    // The card of the last library read, whose tree is shown, and the lines of PATH.TXT to write.
    std::optional<CardLocation> card_;
    std::vector<std::string> pathLines_;
};

} // namespace tx

/*
 * Manages the sound library of the SD card that the locator finds. The left side holds a tree of
 * categories and sounds; the right side holds six read-only value labels and Read and Save
 * buttons. Reading goes through readLibrary, which fills the labels and the tree and supplies the
 * card and the path lines the panel remembers. Selecting a sound asks chooseSound, which may
 * update the gear and chosen labels and replace those lines. Saving hands the chosen text and the
 * lines to saveSoundChoice. Every message leaves through the show callback, and handlers find
 * labels again by object name.
 */
#include "app/sound/sound_library_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/hint.h"

namespace tx {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Colours only the label's text. A later setPalette(QPalette()) returns it to the default colour.
void setColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// Sound items carry their relative path under this role. Category and placeholder items carry
// none, so reading it from them yields an empty path.
constexpr int kRelativeRole = Qt::UserRole;

} // namespace

SoundLibraryPanel::SoundLibraryPanel(std::function<const CardLocator&()> locator,
                                     std::function<void(const CardMessage&)> show, QWidget* parent)
    : QGroupBox(QString::fromUtf8("Správa zvukové knihovny: "), parent), locator_(std::move(locator)),
      show_(std::move(show)) {
    setObjectName(QStringLiteral("GroupBoxLibrary20"));
    auto* h = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setMinimumHeight(160);
    left->addWidget(tree_);
    auto* treeButtons = new QHBoxLayout;
    auto* expand = new QToolButton(this);
    expand->setObjectName(QStringLiteral("SpeedButton3"));
    expand->setIcon(style()->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton));
    setHint(expand, QString::fromUtf8("Rozložit stromovou struktůru"));
    auto* collapse = new QToolButton(this);
    collapse->setObjectName(QStringLiteral("SpeedButton4"));
    collapse->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    setHint(collapse, QString::fromUtf8("Poskládat stromovou struktůru"));
    treeButtons->addWidget(expand);
    treeButtons->addWidget(collapse);
    treeButtons->addStretch(1);
    left->addLayout(treeButtons);
    h->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    values_ = new QGridLayout;
    right->addLayout(values_);
    value("lblDiscVolume", QStringLiteral("Disk:"), 0);
    value("lblActualSound20", QString::fromUtf8("Aktuální:"), 1);
    value("lblChooseSound20", QString::fromUtf8("Vybraný:"), 2);
    value("lblGear20", QString::fromUtf8("Řazení:"), 3);
    value("lblHWSD20", QStringLiteral("HW verze:"), 4);
    value("lblFWSD20", QStringLiteral("FW verze:"), 5);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    auto* read = new QPushButton(QString::fromUtf8("Načíst z SD"), this);
    read->setObjectName(QStringLiteral("btnReadSoundBookOfSD20"));
    setHint(read, QString::fromUtf8("Načte zvukovou knihovnu a aktuální výběr z SD karty [HALVO_SD]"));
    save_ = new QPushButton(QString::fromUtf8("Uložit na SD"), this);
    save_->setObjectName(QStringLiteral("btnSaveSoundBookOfSD20"));
    save_->setEnabled(false);
    setHint(save_, QString::fromUtf8("Uloží vybraný zvuk motoru na SD kartu [HALVO_SD]"));
    buttons->addStretch(1);
    buttons->addWidget(read);
    buttons->addWidget(save_);
    right->addLayout(buttons);
    h->addLayout(right, 4);

    connect(read, &QPushButton::clicked, this, &SoundLibraryPanel::btnReadSoundBookOfSD20Click);
    connect(save_, &QPushButton::clicked, this, &SoundLibraryPanel::btnSaveSoundBookOfSD20Click);
    connect(expand, &QToolButton::clicked, this, &SoundLibraryPanel::SpeedButton3Click);
    connect(collapse, &QToolButton::clicked, this, &SoundLibraryPanel::SpeedButton4Click);
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { TreeView1Change(node); });
}

// Adds one caption and value pair in grid row `row`. The caption is right-aligned in column 0; the
// value starts as --- in the stretching column 1 and can be selected with the mouse. Handlers find
// the value label again by `name`.
QLabel* SoundLibraryPanel::value(const char* name, const QString& caption, int row) {
    values_->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
    auto* l = new QLabel(QStringLiteral("---"), this);
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    values_->addWidget(l, row, 1);
    values_->setColumnStretch(1, 1);
    return l;
}

void SoundLibraryPanel::btnReadSoundBookOfSD20Click() {
    {
        // Clearing with signals blocked stops currentItemChanged, and so TreeView1Change, from
        // running against the previous card while items are deleted.
        const QSignalBlocker block(tree_);
        tree_->clear();
    }
    // All six values return to --- in the default colour, including chosen and gear, which this
    // read does not refill.
    for (const char* name :
         {"lblDiscVolume", "lblActualSound20", "lblChooseSound20", "lblGear20", "lblHWSD20", "lblFWSD20"}) {
        auto* l = findChild<QLabel*>(QLatin1String(name));
        l->setText(QStringLiteral("---"));
        l->setPalette(QPalette());
    }
    const LibraryRead r = readLibrary(locator_());
    // The card and lines are replaced even when the read finds no card. Later tree choices then do
    // nothing until a read finds one.
    card_ = r.card;
    pathLines_ = r.pathLines;
    findChild<QLabel*>(QStringLiteral("lblDiscVolume"))->setText(QString::fromStdString(r.disk));
    findChild<QLabel*>(QStringLiteral("lblActualSound20"))->setText(QString::fromStdString(r.actualSound));
    findChild<QLabel*>(QStringLiteral("lblHWSD20"))->setText(QString::fromStdString(r.hardware));
    auto* fw = findChild<QLabel*>(QStringLiteral("lblFWSD20"));
    fw->setText(QString::fromStdString(r.firmware));
    // Only the firmware label can turn red here.
    if (r.firmwareRed) setColour(fw, Qt::red);
    {
        // The tree is filled with signals blocked as well, so building it triggers no sound
        // choice.
        const QSignalBlocker block(tree_);
        for (const LibraryCategory& c : r.tree) {
            auto* category = new QTreeWidgetItem(tree_, {QString::fromStdString(c.name)});
            for (const LibrarySound& s : c.sounds) {
                auto* sound = new QTreeWidgetItem(category, {QString::fromStdString(s.name)});
                sound->setData(0, kRelativeRole, QString::fromStdString(s.relative.generic_string()));
            }
        }
        // The not-loaded node is a top-level item with no relative path.
        if (r.notLoadedNode) new QTreeWidgetItem(tree_, {qs(kLibraryNotLoaded)});
    }
    // Save becomes available only after a read has found a card.
    if (r.card) save_->setEnabled(true);
    if (r.message) show_(*r.message);
}

void SoundLibraryPanel::TreeView1Change(QTreeWidgetItem* node) {
    // Ignores a cleared selection and any choice made before a read has found a card.
    if (!node || !card_) return;
    const QTreeWidgetItem* parent = node->parent();
    // A top-level node gets an empty category.
    const std::string category = parent ? parent->text(0).toStdString() : std::string();
    const LibrarySound sound{node->text(0).toStdString(),
                             std::filesystem::path(node->data(0, kRelativeRole).toString().toStdString())};
    const SoundChoice choice = chooseSound(*card_, category, sound);
    // On error the message is shown and, when chooseSound asks for it, the tree collapses. The
    // labels and path lines stay as they were.
    if (choice.error) {
        show_(*choice.error);
        if (choice.collapseTree) tree_->collapseAll();
        return;
    }
    // A choice that is neither an error nor chosen changes nothing.
    if (!choice.chosen) return;
    auto* gear = findChild<QLabel*>(QStringLiteral("lblGear20"));
    // ANO shows in dark red and NE in the default colour, so an earlier red does not stick.
    gear->setText(choice.gear ? QStringLiteral("ANO") : QStringLiteral("NE"));
    if (choice.gear)
        setColour(gear, QColor(0x80, 0x00, 0x00));
    else
        gear->setPalette(QPalette());
    auto* chosen = findChild<QLabel*>(QStringLiteral("lblChooseSound20"));
    chosen->setText(QString::fromStdString(choice.display));
    setColour(chosen, QColor(0x00, 0x80, 0x00));
    // Save will now write the lines of this choice.
    pathLines_ = choice.pathLines;
}

void SoundLibraryPanel::btnSaveSoundBookOfSD20Click() {
    // Sends the chosen label's text as displayed, which is --- if nothing was chosen since the
    // last read, together with the current path lines.
    const CardConfigResult r = saveSoundChoice(
        locator_(), findChild<QLabel*>(QStringLiteral("lblChooseSound20"))->text().toStdString(), pathLines_);
    // On success the current-sound label takes the fourth path line. The message is shown whether
    // or not the save succeeded.
    if (r.ok)
        findChild<QLabel*>(QStringLiteral("lblActualSound20"))
            ->setText(QString::fromStdString(pathLines_[3]));
    show_(r.message);
}

void SoundLibraryPanel::SpeedButton3Click() {
    tree_->expandAll();
    // Scrolling to the top after expanding or collapsing keeps the first category in view.
    tree_->scrollToTop();
}

void SoundLibraryPanel::SpeedButton4Click() {
    tree_->collapseAll();
    tree_->scrollToTop();
}

} // namespace tx

/*
 * Tests the service and firmware sub-pages of the module pages against a simulated module. It
 * covers reading and writing the EEPROM grid, repairing a damaged oscillator copy, saving and
 * opening EEPROM files, measuring and correcting voltage, the grid's context menu, reset, and
 * firmware file checks and uploads. ServiceFixture builds the window for one hardware version,
 * finds controls by name prefix plus page suffix, and waits on the runner after each operation
 * button. Results are compared through the texts of the scripted message boxes, the grid cells as
 * hex text, and the simulator's memory, which changes only when a write reaches it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "app/module_page.h"
#include "app/service/firmware_tab.h"
#include "app/service/service_tab.h"
#include "app/service_grid.h"
#include "app/value_field.h"
#include "app_test.h"
#include "core/link/clock.h"
#include "core/protocol/hex.h"
#include "core/service/eeprom_file.h"
#include "core/service/service_image.h"
#include "sim/sim_driver.h"

namespace tx::test {
namespace {

// Turns the UTF-8 literals of the expected texts into QString for comparison.
QString utf8(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The window in production mode over a virtual module on a virtual clock, cable detected.
struct ServiceFixture {
    // Members are initialised in declaration order: clock, then sim over it, then the fixture over
    // sim. config is static because it runs before any member exists.
    explicit ServiceFixture(const char* hardware, int suffix)
        : sim(clock, config(hardware)), f({"ruvizu"}, {}, &sim) {
        f.start();
        page = f.form->page(suffix);
        // The grid's object name carries the page suffix, e.g. StringGrid40.
        grid = page->findChild<ServiceGrid*>(QStringLiteral("StringGrid%1").arg(suffix));
        QObject::connect(f.form.get(), &TMainForm::operationControlsChanged,
                         [this](bool on) { lockEvents << (on ? "unlock" : "lock"); });
    }
    static SimConfig config(const char* hardware) {
        SimConfig c;
        c.module.hardware = hardware;
        return c;
    }
    // Appends the page suffix, so find("btnServiceRead") on page 40 looks up btnServiceRead40;
    // yields null if no widget of type W has that name.
    template <class W = QPushButton> W* find(const char* prefix) const {
        return page->findChild<W*>(QString::fromLatin1(prefix) + QString::number(page->suffix()));
    }
    // Clicks the button and waits until the operation it started is over.
    void run(const char* prefix) {
        find(prefix)->click();
        ASSERT_TRUE(waitFor([&] { return !f.form->runner().busy(); }));
    }
    // Joins kind and text, e.g. "information: ...", so one list comparison checks the order and
    // the type of every box.
    QStringList boxTexts() const {
        QStringList out;
        for (const auto& b : f.prompts.boxes) out << b.kind + ": " + b.text;
        return out;
    }
    QString cell(int address) const { return grid->byteText(address); }
    std::uint8_t simByte(int address) { return sim.module().memory()[address]; }
    // Formats one byte the way the grid shows it, so cells and simulator memory can be compared as
    // text.
    static QString hex(std::uint8_t b) { return QString::fromStdString(toHex(std::vector<std::uint8_t>{b})); }

    VirtualClock clock;
    SimDriver sim;
    FormFixture f;
    ModulePage* page = nullptr;
    ServiceGrid* grid = nullptr;
    QStringList lockEvents;
};

TEST(ServiceTab, ServiceReadFillsTheGridAndUnlocksWriteAndSave) {
    ServiceFixture s("4.1", 40);
    ASSERT_TRUE(s.find("btnServiceRead")->isEnabled());
    EXPECT_FALSE(s.find("btnServiceWrite")->isEnabled());
    EXPECT_FALSE(s.find("btnSaveEEPFile")->isEnabled());
    EXPECT_FALSE(s.grid->isEnabled());
    // Neither tab has a pending-edit marker before any read.
    for (int tab : {s.page->serviceTab(), s.page->firmwareTab()})
        EXPECT_EQ(s.page->settingsTabs()->widget(tab)->findChild<QLabel*>(QStringLiteral("lblEditorPending")),
                  nullptr);

    s.run("btnServiceRead");
    EXPECT_EQ(s.boxTexts(), QStringList{utf8("information: EEPROM byla úspěšně vyčtena !")});
    EXPECT_TRUE(s.grid->isEnabled());
    // Sampled addresses, not the whole image; the streamed address names the failing cell.
    for (int a : {1, 46, 47, 95}) EXPECT_EQ(s.cell(a), ServiceFixture::hex(s.simByte(a))) << a;
    EXPECT_TRUE(s.find("btnServiceWrite")->isEnabled());
    EXPECT_TRUE(s.find("btnSaveEEPFile")->isEnabled());
}

// A damaged oscillator copy: the question comes while the read holds the cable; Yes repairs the
// cells (only in the grid), No leaves them as read.
TEST(ServiceTab, DamagedOscillatorCopyAsksToRepair) {
    // Each case builds a fresh fixture, so answers and memory changes don't carry over from the
    // other case.
    struct Case {
        bool yes;
        const char* message;
    } cases[] = {{true, "Data v tabulce byla úspěšně opravena. Proveďte zápis opravených dat !"},
                 {false, "EEPROM byla úspěšně vyčtena !"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yes);
        ServiceFixture s("4.1", 40);
        const std::uint8_t osc = s.sim.module().oscillator();
        // Cell 47 is set 26 below the oscillator byte, which the read treats as a damaged copy.
        s.sim.module().memory()[47] = std::uint8_t(osc - 26);
        s.f.prompts.answers = {c.yes};
        s.run("btnServiceRead");
        // The question must come before the final information box, while the read still holds the
        // cable.
        EXPECT_EQ(s.boxTexts(), (QStringList{utf8("question: ") + utf8(kRepairQuestion),
                                             utf8("information: ") + utf8(c.message)}));
        EXPECT_EQ(s.cell(46), ServiceFixture::hex(osc));
        // Yes leaves osc - 27 in the grid; for osc 0x60 that is 0x45, against 0x46 as read.
        EXPECT_EQ(s.cell(47), ServiceFixture::hex(std::uint8_t(c.yes ? osc - 27 : osc - 26)));
        EXPECT_EQ(s.simByte(47), std::uint8_t(osc - 26)) << "the module changes only with a write";
    }
}

TEST(ServiceTab, ServiceWriteSendsTheEditedCell) {
    ServiceFixture s("4.1", 40);
    s.run("btnServiceRead");
    s.grid->setCurrentCell(5, 3); // address 66
    // Two hex digits typed over the current cell; the grid shows them upper case.
    QTest::keyClicks(s.grid, "5a");
    ASSERT_EQ(s.cell(66), "5A");
    s.run("btnServiceWrite");
    EXPECT_EQ(s.boxTexts().last(), utf8("information: Data do EEPROM byla úspěšně zapsána !"));
    EXPECT_EQ(s.simByte(66), 0x5A);
}

TEST(ServiceTab, CellWithoutTwoDigitsIsRefusedBeforeAnythingIsSent) {
    ServiceFixture s("4.1", 40);
    s.run("btnServiceRead");
    const std::uint8_t before = s.simByte(66);
    s.grid->setCurrentCell(5, 3);
    // A single digit leaves the cell incomplete.
    QTest::keyClicks(s.grid, "7");
    // Clearing the records first means anything recorded comes from the click alone.
    s.lockEvents.clear();
    s.f.prompts.boxes.clear();
    // Clicked directly rather than through run(), since no operation is expected to start.
    s.find("btnServiceWrite")->click();
    EXPECT_EQ(s.boxTexts(), QStringList{utf8("error: ") + utf8(invalidCellText(66))});
    EXPECT_TRUE(s.lockEvents.isEmpty()) << "no operation started";
    EXPECT_FALSE(s.f.form->runner().busy());
    EXPECT_EQ(s.simByte(66), before);
}

TEST(ServiceTab, EepromFileRoundTrip) {
    ServiceFixture s("2.1", 20);
    s.run("btnServiceRead");
    const MemoryImage read = s.grid->image();
    QTemporaryDir dir;
    // Chosen without extension; the save appends .e plus the page suffix, giving dump.e20 on page
    // 20.
    const QString chosen = dir.filePath("dump");
    s.f.prompts.files = {chosen};
    s.find("btnSaveEEPFile")->click();
    const QString saved = chosen + ".e20";
    ASSERT_TRUE(QFile::exists(saved));
    // The file has a fixed size, whatever the image holds.
    EXPECT_EQ(QFile(saved).size(), qint64(EepromFile::kFileSize));

    // One edited cell makes the grid differ from the saved image, so the reopen below has
    // something to undo.
    s.grid->setCurrentCell(1, 1);
    QTest::keyClicks(s.grid, "C");
    ASSERT_NE(s.grid->image(), read);
    s.f.prompts.files = {saved};
    s.find("btnOpenEEPFile")->click();
    EXPECT_EQ(s.grid->image(), read);

    // A zero-byte file is refused with an error and leaves the grid as the reopened file left it.
    QFile empty(dir.filePath("empty.e20"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    s.f.prompts.boxes.clear();
    s.f.prompts.files = {empty.fileName()};
    s.find("btnOpenEEPFile")->click();
    EXPECT_EQ(s.boxTexts(),
              QStringList{utf8("error: ") + utf8(EepromFile::emptyFileText(empty.fileName().toStdString()))});
    EXPECT_EQ(s.grid->image(), read);
}

// A file opened before any read fills and enables the grid, and with it write and save.
TEST(ServiceTab, EepromFileEnablesTheGrid) {
    ServiceFixture s("4.1", 40);
    QTemporaryDir dir;
    MemoryImage image;
    // Only byte 5 is set, enough to see that the file reached the grid.
    image.setByte(5, 0xAB);
    ASSERT_EQ(EepromFile::save(image, dir.filePath("a.e40").toStdString()), "");
    s.f.prompts.files = {dir.filePath("a.e40")};
    s.find("btnOpenEEPFile")->click();
    EXPECT_EQ(s.cell(5), "AB");
    EXPECT_TRUE(s.grid->isEnabled());
    EXPECT_TRUE(s.find("btnServiceWrite")->isEnabled());
    EXPECT_TRUE(s.find("btnSaveEEPFile")->isEnabled());
}

TEST(ServiceTab, VoltageAndCorrection) {
    ServiceFixture s("4.1", 40);
    auto* correction = s.find<ValueField>("udKorekceUcc");
    auto* text = s.page->findChild<QLineEdit*>(QStringLiteral("eKorekceUcc40"));
    auto* value = s.find<QLabel>("lblKorekceUcc");
    // Before a read the grid holds nothing, and only the text follows the correction.
    correction->setValue(5);
    EXPECT_EQ(text->text(), "Korekce: 0.05 V");
    EXPECT_EQ(s.cell(44), "");

    s.run("btnServiceRead");
    // The voltage reading resets the correction to zero.
    s.run("btnReadUcc");
    // The measured 7.42 V shows green while uncorrected.
    EXPECT_EQ(value->text(), "7.42");
    EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(correction->value(), 0);
    EXPECT_EQ(text->text(), "Korekce: 0.00 V");

    // -3 hundredths: 7.42 - 0.03 = 7.39, shown red. The correction is stored as the 16-bit value
    // 0xFFFD, low byte FD in cell 44 and high byte FF in cell 45.
    correction->setValue(-3);
    EXPECT_EQ(value->text(), "7.39");
    EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(text->text(), "Korekce: -0.03 V");
    EXPECT_EQ(s.cell(44), "FD");
    EXPECT_EQ(s.cell(45), "FF");
}

TEST(ServiceTab, SoundGridMenuShowsAndClearsTheVoltageRecords) {
    ServiceFixture s("2.1", 20);
    s.run("btnServiceRead");
    // Set on the image directly rather than typed; bytes 30 and 31, low byte first, form 0x04E6.
    s.grid->image().setByte(29, 0x07);
    s.grid->image().setByte(30, 0xE6); // 1254 hundredths
    s.grid->image().setByte(31, 0x04);
    QMenu* menu = s.page->serviceFunctions()->gridMenu();
    ASSERT_NE(menu, nullptr);
    // The text is checked after aboutToShow is emitted by hand, with no menu actually opened.
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions()[0]->text(), utf8("Max.napětí: 12.54 [V]"));
    // Triggering the two clearing actions zeroes all three bytes, 29 to 31, in the grid.
    menu->findChild<QAction*>(QStringLiteral("Smazatpocitadlopept1"))->trigger();
    menu->findChild<QAction*>(QStringLiteral("Smazatmaximlnnapt1"))->trigger();
    EXPECT_EQ(QStringList({s.cell(29), s.cell(30), s.cell(31)}), QStringList({"00", "00", "00"}));
}

TEST(ServiceTab, HwResetConfirms) {
    ServiceFixture s("6.0", 60);
    // Clicks the QPushButton named lblHwReset60 and waits for the reset to end.
    s.run("lblHwReset");
    EXPECT_EQ(s.boxTexts(), QStringList{utf8("information: RESET byl úspěšně proveden...")});
}

// A firmware file of `size` bytes carrying `signature` at offset 100.
QString firmwareFile(const QTemporaryDir& dir, const std::string& signature, std::size_t size = 1000) {
    // Filler i * 13 + 1, truncated to a char, gives varied bytes, so a loaded file is not one
    // repeated value.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char(i * 13 + 1);
    // Overwrites the filler at offset 100 with the signature; the file name is the signature plus
    // .bin.
    bytes.replace(100, signature.size(), signature);
    const QString path = dir.filePath(QString::fromStdString(signature) + ".bin");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), qint64(bytes.size()));
    return path;
}

TEST(FirmwareTab, FileOfAnotherModuleIsRefused) {
    ServiceFixture s("4.1", 40);
    QTemporaryDir dir;
    // A 4.0 file is accepted for a 4.1 module: the size and version labels fill and the write
    // button enables.
    s.f.prompts.files = {firmwareFile(dir, "HW4.0FW3.7")};
    s.find("btnOpenFw")->click();
    EXPECT_EQ(s.find<QLabel>("lblFileSize")->text(), "1000 b");
    EXPECT_EQ(s.find<QLabel>("lblFileFwVersion")->text(), "3.7");
    EXPECT_TRUE(s.find("btnWriteFw")->isEnabled());

    // A 6.0 file is refused and clears what the first file set.
    s.f.prompts.files = {firmwareFile(dir, "HW6.0FW1.2")};
    s.find("btnOpenFw")->click();
    EXPECT_EQ(s.boxTexts(), QStringList{utf8("error: Neplatný soubor s firmware pro Orvak v4.x !!!")});
    EXPECT_EQ(s.find<QLabel>("lblFileSize")->text(), "0 b");
    EXPECT_EQ(s.find<QLabel>("lblFileFwVersion")->text(), "---");
    EXPECT_FALSE(s.find("btnWriteFw")->isEnabled());
    // The lock keeps it disabled through an operation, too.
    s.run("btnServiceRead");
    EXPECT_FALSE(s.find("btnWriteFw")->isEnabled());
}

TEST(FirmwareTab, UploadToGeneration4) {
    ServiceFixture s("4.1", 40);
    QTemporaryDir dir;
    const QString file = firmwareFile(dir, "HW4.0FW3.7", 1000);
    s.f.prompts.files = {file};
    s.find("btnOpenFw")->click();
    // Records every progress bar value the upload sets.
    std::vector<int> gaugeValues;
    QObject::connect(s.find<QProgressBar>("ggPrubeh"), &QProgressBar::valueChanged,
                     [&](int v) { gaugeValues.push_back(v); });

    // A No to the confirmation must start nothing, so no lock signal is recorded.
    s.f.prompts.answers = {false};
    s.find("btnWriteFw")->click();
    EXPECT_TRUE(s.lockEvents.isEmpty()) << "No stops before anything starts";

    s.f.prompts.boxes.clear();
    s.f.prompts.answers = {true};
    s.run("btnWriteFw");
    ASSERT_EQ(s.f.prompts.boxes.size(), 2u);
    EXPECT_EQ(s.f.prompts.boxes[0].text, utf8(firmwareWarningText(*servicePage(40))));
    EXPECT_EQ(s.f.prompts.boxes[1].text, utf8("Firmware byl úspěšně přehrán !"));
    // The 1000-byte file goes in 128-byte steps, and the last step is capped at the file size.
    EXPECT_EQ(gaugeValues, (std::vector<int>{128, 256, 384, 512, 640, 768, 896, 1000}));
    EXPECT_EQ(s.find<QLabel>("lblPrenesenoDat")->text(), "1000 b");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray padded = f.readAll();
    // The simulator holds 1024 bytes: the file padded with 0x1A from 1000 up to 1024.
    padded.append(1024 - padded.size(), '\x1A');
    const auto& got = s.sim.module().firmwareImage();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(got.data()), qsizetype(got.size())), padded);
}

// The telemetry button turns into "Stop FW" while the upload runs; a stop lets the transfer end
// and reports 35. The upload waits behind another job, so the stop click is sure to come first.
TEST(FirmwareTab, TelemetryStop) {
    ServiceFixture s("1.0", 10);
    QTemporaryDir dir;
    s.f.prompts.files = {firmwareFile(dir, "HW1.0FW1.4", 300)};
    s.find("btnOpenFw")->click();
    QPushButton* write = s.find("btnWriteFw");
    ASSERT_TRUE(write->isEnabled());
    EXPECT_EQ(write->text(), "Write FW");

    std::atomic<bool> release{false};
    // Keeps the runner busy, so the upload clicked next has to wait behind this job.
    s.f.form->runOperation([&](Session&, OperationHost&) {
        while (!release) QThread::msleep(1);
    });
    write->click();
    // The button changes at once, before the upload runs.
    EXPECT_EQ(write->text(), "Stop FW");
    EXPECT_TRUE(write->isEnabled()) << "the stop button stays usable under the lock";
    // The second click asks for a stop; release then lets the held job end so the upload can start
    // and see the stop.
    write->click();
    release = true;
    ASSERT_TRUE(waitFor([&] { return !s.f.form->runner().busy(); }));
    EXPECT_EQ(s.boxTexts(), QStringList{utf8("error: ERROR#35 - přerušeno uživatelem !!!")});
    EXPECT_EQ(write->text(), "Write FW");
    // 384 is three 128-byte blocks, the fewest that cover the 300-byte file.
    EXPECT_EQ(s.sim.module().firmwareImage().size(), 384u);
}

TEST(FirmwareTab, DownloadButtonOpensTheWebSite) {
    ServiceFixture s("6.0", 60);
    // The fixture records each opened URL, and the test reads it back.
    s.page->findChild<QPushButton*>(QStringLiteral("BitBtn28"))->click();
    ASSERT_EQ(s.f.openedUrls.size(), 1u);
    EXPECT_TRUE(s.f.openedUrls[0].toString().endsWith("downloads.html"))
        << s.f.openedUrls[0].toString().toStdString();
}

} // namespace
} // namespace tx::test

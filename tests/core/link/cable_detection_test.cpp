/*
 * Tests DetectCable against a ScriptedDriver that lists devices (description, serial, whether the
 * open works, how many empty description answers come first) on a virtual clock. Each test fills
 * drv.devices, runs DetectCable through a D2xxUnit whose reporter collects texts in reports, and
 * checks the returned CableDetection: index, labels, lock decision, errors, warning and the line
 * settings left on the driver. applyDetection copies a detection into a CableState; the unplug and
 * missing-library cases show what it overwrites and what it keeps. Waits are measured as elapsed
 * virtual milliseconds, so they are exact.
 */
#include <gtest/gtest.h>

#include "core/link/cable_detection.h"
#include "support/scripted_driver.h"

namespace tx {
namespace {

struct DetectFixture : ::testing::Test {
    test::ScriptedDriver drv;
    std::vector<std::string> reports;
    // Every text the unit reports lands in reports, so a test can assert both the number and the
    // wording of reported driver errors.
    D2xxUnit unit{drv, [this](const std::string& t) { reports.push_back(t); }};
};

// Index 0 is a foreign converter; of the two descriptions holding the word, the lower index 1 wins
// over index 2.
TEST_F(DetectFixture, LowestIndexWithTheWordWinsAndOtherMakersAreIgnored) {
    drv.devices = {
        {"USB Serial Converter", "FT111"}, {"TX_BRIDGE v2.1 B", "TXB2"}, {"TX_BRIDGE v2.0", "TXB3"}};
    CableDetection d = DetectCable(unit);
    EXPECT_EQ(d.cableIndex, 1);
    EXPECT_EQ(d.description, "TX_BRIDGE v2.1 B");
    EXPECT_EQ(d.serial, "TXB2");
    EXPECT_EQ(d.firmware, "2.1");
    EXPECT_EQ(d.labels.name, "TX_BRIDGE");
    EXPECT_EQ(d.labels.serial, "TXB2");
    EXPECT_EQ(d.labels.type, "FT232R");
    EXPECT_EQ(d.labels.driver, "2.0C.1C");
    EXPECT_EQ(d.labels.library, "3.02.15");
    EXPECT_TRUE(d.labels.firmwareBold);
    EXPECT_EQ(d.labels.firmwareColor, LabelColor::Green);
    EXPECT_EQ(d.lock, LockDecision::Unlock);
    EXPECT_TRUE(d.errors.empty());
    EXPECT_TRUE(d.firmwareWarning.empty());
    // The line is set up and the cable closed again.
    EXPECT_EQ(drv.baud, 9600u);
    EXPECT_EQ(drv.readTimeoutMs, 250u);
    EXPECT_EQ(drv.writeTimeoutMs, 150u);
    EXPECT_TRUE(drv.openDescription.empty());
    EXPECT_EQ(unit.baudRate(), 9600u);
    EXPECT_TRUE(reports.empty());
}

// Counting from one, the twelfth character of "TX_BRIDGE v2.0" is the '2'. Only a '2' there gives
// green and Unlock, so "v1.5" and "v3.0" lock, and the nine-character "TX_BRIDGE", which has no
// twelfth character, locks too.
TEST_F(DetectFixture, FirmwareGateLooksAtTheTwelfthCharacter) {
    struct Case {
        const char* description;
        LabelColor color;
        LockDecision lock;
    } cases[] = {
        {"TX_BRIDGE v2.0", LabelColor::Green, LockDecision::Unlock},
        {"TX_BRIDGE v2.9", LabelColor::Green, LockDecision::Unlock},
        {"TX_BRIDGE v1.5", LabelColor::Red, LockDecision::Lock},
        {"TX_BRIDGE v3.0", LabelColor::Red, LockDecision::Lock},
        {"TX_BRIDGE", LabelColor::Red, LockDecision::Lock},
    };
    for (const Case& c : cases) {
        drv.devices = {{c.description, "S"}};
        // The visible flag changes only whether the warning text is filled; colour and lock are
        // the same either way.
        for (bool visible : {true, false}) {
            CableDetection d = DetectCable(unit, visible);
            EXPECT_EQ(d.labels.firmwareColor, c.color) << c.description;
            EXPECT_EQ(d.lock, c.lock) << c.description;
            const bool warned = !d.firmwareWarning.empty();
            EXPECT_EQ(warned, c.lock == LockDecision::Lock && visible) << c.description;
        }
    }
    // The warning is compared byte for byte, including its four leading spaces and both CR LF
    // pairs.
    drv.devices = {{"TX_BRIDGE v1.5", "S"}};
    EXPECT_EQ(DetectCable(unit).firmwareWarning,
              "    Nepodporovaná verze firmware převodníku TX_BRIDGE !!!\r\n\r\n"
              "Prosím, nechte aktualizovat firmware převodníku na aktuální verzi.");
}

TEST_F(DetectFixture, NotFoundStates) {
    // Nothing attached, only foreign devices, or an open that fails: all give the same state.
    auto expectNotFound = [](const CableDetection& d) {
        EXPECT_EQ(d.cableIndex, -1);
        EXPECT_TRUE(d.description.empty());
        EXPECT_EQ(d.labels.name, "---");
        EXPECT_EQ(d.labels.firmware, "---");
        EXPECT_EQ(d.labels.firmwareColor, LabelColor::WindowText);
        EXPECT_FALSE(d.labels.firmwareBold);
        EXPECT_TRUE(d.clearModuleLabels);
        EXPECT_EQ(d.lock, LockDecision::Lock);
    };
    expectNotFound(DetectCable(unit));
    drv.devices = {{"FT232R USB UART", "X"}};
    expectNotFound(DetectCable(unit));
    // The third field false makes the open fail; that still counts as not found and adds no
    // report.
    drv.devices = {{"TX_BRIDGE v2.0", "X", false}};
    expectNotFound(DetectCable(unit));
    EXPECT_TRUE(reports.empty()) << "the open never reports";
}

// Unlike the missing-library case, a real not-found result makes applyDetection clear the stored
// description and set the index to -1.
TEST_F(DetectFixture, UnpluggingGivesTheNotFoundState) {
    drv.devices = {{"TX_BRIDGE v2.0", "X"}};
    CableState state;
    applyDetection(state, DetectCable(unit));
    EXPECT_EQ(state.CableDescription, "TX_BRIDGE v2.0");
    drv.unplug(0);
    CableDetection d = DetectCable(unit);
    applyDetection(state, d);
    EXPECT_EQ(state.CableIndex, -1);
    EXPECT_TRUE(state.CableDescription.empty());
    EXPECT_EQ(d.lock, LockDecision::Lock);
}

TEST_F(DetectFixture, EmptyDescriptionIsRequeriedWithABound) {
    // This device answers its description query empty three times before giving the text.
    drv.devices = {{"TX_BRIDGE v2.0", "X", true, 3}};
    std::uint64_t start = drv.virtualClock.nowMs();
    EXPECT_EQ(DetectCable(unit).cableIndex, 0);
    // With the default waits the cost is 650 ms: 250 plus four times 100, for the three empty
    // answers and the good one.
    EXPECT_EQ(drv.virtualClock.nowMs() - start, 250u + 4 * 100u);

    // A device that never reports a description does not hang the detection.
    drv.devices = {{"TX_BRIDGE v2.0", "X", true, 1000000}, {"TX_BRIDGE v2.1", "Y"}};
    start = drv.virtualClock.nowMs();
    CableDetection d = DetectCable(unit);
    EXPECT_EQ(d.cableIndex, 1);
    EXPECT_EQ(drv.virtualClock.nowMs() - start, 250u + (kDescriptionRetries + 1) * 100u);
}

// Where every description is there at once the quick timing waits for nothing; one device that is
// late brings back every settling wait.
TEST_F(DetectFixture, SettlingWaitsOnlyWhenADescriptionIsLate) {
    struct Case {
        std::vector<test::ScriptedDriver::Device> devices;
        ListWaits waits;
        std::uint64_t waitedMs;
    } cases[] = {
        {{{"TX_BRIDGE v2.0", "X"}}, ListWaits::Always, 250 + 100},
        {{{"TX_BRIDGE v2.0", "X"}}, ListWaits::WhenNeeded, 0},
        {{{"USB serial", "A"}, {"TX_BRIDGE v2.0", "X"}}, ListWaits::WhenNeeded, 0},
        {{{"TX_BRIDGE v2.0", "X", true, 3}}, ListWaits::WhenNeeded, 250 + 3 * 100},
    };
    // With WhenNeeded a list whose descriptions all come at once costs 0 ms, even when a foreign
    // device comes first; the late device costs 250 + 3 * 100 = 550 ms, 100 less than the same
    // lateness costs with the default waits in the test above.
    for (const Case& c : cases) {
        drv.devices = c.devices;
        const std::uint64_t start = drv.virtualClock.nowMs();
        const CableDetection d = DetectCable(unit, true, c.waits);
        EXPECT_EQ(d.description, "TX_BRIDGE v2.0");
        EXPECT_EQ(drv.virtualClock.nowMs() - start, c.waitedMs) << c.devices.size();
    }
}

// Each case makes one line setup call fail with FT_IO_ERROR. The detection then carries exactly
// one error message, leaves the lock Unchanged, keeps the identity labels, closes the cable and
// reports once, as "<call> - General IO error...".
TEST_F(DetectFixture, LineSetupFailuresStopWithTheirMessage) {
    struct Case {
        FtStatus test::ScriptedDriver::*status;
        const char* message;
        const char* report;
    } cases[] = {
        {&test::ScriptedDriver::baudStatus, "Nepodařilo se nastavit komunikační rychlost na 9600Bd !!!",
         "FT_SetBaudRate - General IO error..."},
        {&test::ScriptedDriver::timeoutStatus, "Nepodařilo se nastavit \"TimeOuts\" pro USB komunikaci !!!",
         "FT_SetTimeouts - General IO error..."},
        {&test::ScriptedDriver::dataStatus,
         "Nepodařilo se nastavit \"DataCharacteristic\" pro USB komunikaci !!!",
         "FT_SetDataCharacteristics - General IO error..."},
        {&test::ScriptedDriver::flowStatus, "Nepodařilo se nastavit \"FlowControl\" pro USB komunikaci !!!",
         "FT_SetFlowControl - General IO error..."},
    };
    for (const Case& c : cases) {
        // A fresh driver per case, so a status set to fail in an earlier case cannot carry into
        // the next.
        test::ScriptedDriver fresh;
        fresh.devices = {{"TX_BRIDGE v2.0", "X"}};
        // The member pointer picks which of the four status fields fails in this case.
        fresh.*c.status = FT_IO_ERROR;
        reports.clear();
        // A new unit bound to the fresh driver; reports was cleared just before, so the single
        // expected report is this case's.
        D2xxUnit u(fresh, [this](const std::string& t) { reports.push_back(t); });
        CableDetection d = DetectCable(u);
        ASSERT_EQ(d.errors.size(), 1u);
        EXPECT_EQ(d.errors[0], c.message);
        EXPECT_EQ(d.lock, LockDecision::Unchanged);
        EXPECT_EQ(d.labels.name, "TX_BRIDGE") << "labels keep the identity";
        EXPECT_TRUE(fresh.openDescription.empty()) << "cable closed";
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], c.report);
    }
}

// A failing count with FT_LIBRARY_NOT_LOADED gives index -2 and no label change; applyDetection
// stores the -2 but keeps the description already in the state.
TEST_F(DetectFixture, MissingLibraryChangesNothing) {
    drv.countStatus = FT_LIBRARY_NOT_LOADED;
    CableState state;
    state.CableDescription = "TX_BRIDGE v2.0";
    CableDetection d = DetectCable(unit);
    EXPECT_EQ(d.cableIndex, -2);
    EXPECT_FALSE(d.labelsChanged);
    EXPECT_EQ(d.lock, LockDecision::Unchanged);
    applyDetection(state, d);
    EXPECT_EQ(state.CableIndex, -2);
    EXPECT_EQ(state.CableDescription, "TX_BRIDGE v2.0");
}

} // namespace
} // namespace tx

/*
 * Runs the firmware upload and the service read and write end to end against the simulated module.
 * Each run layers SimDriver on a VirtualClock, wraps it in D2xxUnit and Session, and requires
 * cable detection to unlock before any operation. QuietHost meets the OperationHost interface with
 * no-ops and only counts progress calls. imageBytes builds patterned firmware content with the
 * module signature placed at offset 100. The upload test then compares the module's received image
 * byte for byte with the padded file.
 */
#include <gtest/gtest.h>

#include "core/protocol/operation_host.h"
#include "core/protocol/session.h"
#include "core/service/firmware_upload.h"
#include "core/service/service_operations.h"
#include "sim/sim_driver.h"

namespace tx {
namespace {

// The host reports page 40 whatever page a case uploads, so the page the operations use comes from
// their arguments.
struct QuietHost final : OperationHost {
    std::size_t progressCalls = 0;
    void SetOperationControlsEnabled(bool) override {}
    void versionsChanged(const VersionOutcome&) override {}
    void ShowResult(const ResultMessage&) override {}
    int currentPage() const override { return 40; }
    void progress(std::size_t, std::size_t) override { ++progressCalls; }
};

std::string imageBytes(std::size_t size, const std::string& signature) {
    std::string bytes(size, '\0');
    // Multiplying by 31 wraps through many byte values, so a shifted or dropped byte shows up in
    // the comparison.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    // The signature sits at offset 100, not at the start; size must exceed 100 plus the signature
    // length.
    bytes.replace(100, signature.size(), signature);
    return bytes;
}

// The module receives exactly the file, padded with 0x1A to whole blocks, in both timings, on an
// echoing bus at the module's own rate.
TEST(FirmwareOnSimulator, ReceivedImageEqualsThePaddedFile) {
    struct Case {
        const char* hardware;
        int page;
        std::size_t size;
        bool compat;
    } cases[] = {{"4.1", 40, 1000, false}, {"6.0", 60, 1000, true}, {"1.0", 10, 777, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hardware);
        VirtualClock clock;
        SimConfig config;
        config.module.hardware = c.hardware;
        SimDriver drv(clock, config);
        D2xxUnit unit(drv);
        Session session(unit);
        // Only the hardware 6.0 case runs with compat timing.
        session.transport().setCompatTiming(c.compat);
        ASSERT_EQ(session.detectCable().lock, LockDecision::Unlock);

        const ServicePage& page = *servicePage(c.page);
        // Building the signature from the page's signatureDigit makes assign accept the file for
        // that page.
        const std::string bytes = imageBytes(c.size, std::string("HW") + page.signatureDigit + ".0FW9.9");
        FirmwareImage image;
        ASSERT_EQ(image.assign(page, bytes), "");
        QuietHost host;
        EXPECT_EQ(uploadFirmware(session, host, page, image).code, 7);

        std::string padded = bytes;
        // Padding with 0x1A up to blockCount times kBlockSize gives exactly what the module should
        // have stored.
        padded.resize(image.blockCount() * FirmwareImage::kBlockSize, '\x1A');
        const std::vector<std::uint8_t>& got = drv.module().firmwareImage();
        EXPECT_EQ(std::string(got.begin(), got.end()), padded);
        // Progress is reported at least once per block.
        EXPECT_GE(host.progressCalls, image.blockCount());
    }
}

// A service write followed by a service read gives back what was written.
TEST(ServiceOnSimulator, WriteThenRead) {
    VirtualClock clock;
    SimConfig config;
    config.module.hardware = "6.0";
    SimDriver drv(clock, config);
    D2xxUnit unit(drv);
    Session session(unit);
    ASSERT_EQ(session.detectCable().lock, LockDecision::Unlock);
    QuietHost host;
    const ServicePage& page = *servicePage(60);

    MemoryImage image;
    // The read must succeed with 5 before a cell can be changed; the callback always answers
    // false.
    ASSERT_EQ(serviceRead(session, host, page, image, [] { return false; }), 5);
    image.setText(100, "5A");
    EXPECT_EQ(serviceWrite(session, host, page, image).code, 6);
    MemoryImage back;
    EXPECT_EQ(serviceRead(session, host, page, back, [] { return false; }), 5);
    // Cell 100 comes back with the text written, so the write reached the module's memory.
    EXPECT_EQ(back.text(100), "5A");
}

} // namespace
} // namespace tx

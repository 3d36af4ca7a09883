/*
 * Holds the fixed table of six service-page rows, built once on first use and handed out by
 * reference, so every pointer from servicePage and every span from servicePages stays valid for
 * the rest of the program. buildPages fills each row with designated initializers, each keyed by
 * the module type that moduleTypeForPage returns. servicePage finds a row by a linear search over
 * the page number its type carries. firmwareWarningText builds the upload warning from a row's
 * moduleWord. The hardware lists at namespace scope have static storage, so the spans the rows
 * keep into them never dangle.
 */
#include "core/service/service_page.h"

#include <array>
#include <string>

namespace tx {

namespace {
using namespace std::string_view_literals;

// Hardware versions that each firmware-capable page accepts for an upload. Rows refer to these
// arrays through a span rather than owning a copy, so the arrays must outlive every row. Pages
// without firmware hold an empty span instead.
constexpr std::array kFw10{"1.0"sv};
constexpr std::array kFw20{"2.0"sv, "2.1"sv};
constexpr std::array kFw40{"4.0"sv, "4.1"sv};
constexpr std::array kFw60{"6.0"sv};

// Every page's sub-page lives at the module's data address 1; the rows differ in the exchanges.
std::array<ServicePage, 6> buildPages() {
    // clang-format off
    return {{
        {.type = moduleTypeForPage(10),
         .writeTestsUnknownOrder = false, .writeReceives = 1, .writeReplyDelayMs = 0,
         .readTestsUnknownOrder = false, .readReplyDelayMs = 0, .readChecksHardware = true,
         .readMinimumFirmware = ""sv, .integrityAddress = 46,
         .voltageForm = VoltageReplyForm::Telemetry, .correctionAddress = 44,
         .hasReset = true, .resetReplyDelayMs = 1000,
         .hasFirmware = true, .firmwareHardware = kFw10, .signatureDigit = '1', .telemetryBootLoader = true,
         .startRefusalWord = ""sv, .startRefusalCode = 0,
         .invalidFirmwareText = "Neplatný soubor s firmware pro Ostrel modul v1.x !!!"sv,
         .noFirmwareText = "Nebyl vybrán soubor s firmware pro Ostrel Modul v1.0 !!!"sv,
         .moduleWord = "Ostrel"sv, .eepromExtension = ".e10"sv},
        {.type = moduleTypeForPage(20),
         .writeTestsUnknownOrder = true, .writeReceives = 2, .writeReplyDelayMs = 0,
         .readTestsUnknownOrder = true, .readReplyDelayMs = 0, .readChecksHardware = true,
         .readMinimumFirmware = ""sv, .integrityAddress = 46,
         .voltageForm = VoltageReplyForm::BeforeCr, .correctionAddress = 44,
         .hasReset = true, .resetReplyDelayMs = 0,
         .hasFirmware = true, .firmwareHardware = kFw20, .signatureDigit = '2', .telemetryBootLoader = false,
         .startRefusalWord = "UNSUPPORTED"sv, .startRefusalCode = 30,
         .invalidFirmwareText = "Neplatný soubor s firmware pro Halvo v2.x !!!"sv,
         .noFirmwareText = "Nebyl vybrán soubor s firmware pro Halvo v2.0 !!!"sv,
         .moduleWord = "Halvo"sv, .eepromExtension = ".e20"sv},
        {.type = moduleTypeForPage(30),
         .writeTestsUnknownOrder = false, .writeReceives = 2, .writeReplyDelayMs = 0,
         .readTestsUnknownOrder = false, .readReplyDelayMs = 0, .readChecksHardware = true,
         .readMinimumFirmware = "5.0"sv, .integrityAddress = 46,
         .voltageForm = VoltageReplyForm::None, .correctionAddress = 0,
         .hasReset = false, .resetReplyDelayMs = 0,
         .hasFirmware = false, .firmwareHardware = {}, .signatureDigit = 0, .telemetryBootLoader = false,
         .startRefusalWord = ""sv, .startRefusalCode = 0, .invalidFirmwareText = ""sv, .noFirmwareText = ""sv,
         .moduleWord = "Orvak"sv, .eepromExtension = ".e30"sv},
        {.type = moduleTypeForPage(40),
         .writeTestsUnknownOrder = true, .writeReceives = 2, .writeReplyDelayMs = 0,
         .readTestsUnknownOrder = true, .readReplyDelayMs = 0, .readChecksHardware = true,
         .readMinimumFirmware = ""sv, .integrityAddress = 46,
         .voltageForm = VoltageReplyForm::BeforeCr, .correctionAddress = 44,
         .hasReset = true, .resetReplyDelayMs = 0,
         .hasFirmware = true, .firmwareHardware = kFw40, .signatureDigit = '4', .telemetryBootLoader = false,
         .startRefusalWord = "EREFB"sv, .startRefusalCode = 26,
         .invalidFirmwareText = "Neplatný soubor s firmware pro Orvak v4.x !!!"sv,
         .noFirmwareText = "Nebyl vybrán soubor s firmware pro Orvak v4.0 !!!"sv,
         .moduleWord = "Orvak"sv, .eepromExtension = ".e40"sv},
        {.type = moduleTypeForPage(50),
         .writeTestsUnknownOrder = false, .writeReceives = 2, .writeReplyDelayMs = 0,
         .readTestsUnknownOrder = false, .readReplyDelayMs = 0, .readChecksHardware = true,
         .readMinimumFirmware = ""sv, .integrityAddress = 46,
         .voltageForm = VoltageReplyForm::None, .correctionAddress = 0,
         .hasReset = false, .resetReplyDelayMs = 0,
         .hasFirmware = false, .firmwareHardware = {}, .signatureDigit = 0, .telemetryBootLoader = false,
         .startRefusalWord = ""sv, .startRefusalCode = 0, .invalidFirmwareText = ""sv, .noFirmwareText = ""sv,
         .moduleWord = "Orvak"sv, .eepromExtension = ".e50"sv},
        // Generation 6's service read is a branch of the page's shared read, which takes any
        // hardware for its configuration and service buttons.
        {.type = moduleTypeForPage(60),
         .writeTestsUnknownOrder = false, .writeReceives = 1, .writeReplyDelayMs = 350,
         .readTestsUnknownOrder = true, .readReplyDelayMs = 350, .readChecksHardware = false,
         .readMinimumFirmware = ""sv, .integrityAddress = 30,
         .voltageForm = VoltageReplyForm::BeforeHash, .correctionAddress = 28,
         .hasReset = true, .resetReplyDelayMs = 0,
         .hasFirmware = true, .firmwareHardware = kFw60, .signatureDigit = '6', .telemetryBootLoader = false,
         .startRefusalWord = "EREFB"sv, .startRefusalCode = 26,
         .invalidFirmwareText = "Neplatný soubor s firmware pro Orvak v6.x !!!"sv,
         .noFirmwareText = "Nebyl vybrán soubor s firmware pro Orvak v6.0 !!!"sv,
         .moduleWord = "Orvak"sv, .eepromExtension = ".e60"sv},
    }};
    // clang-format on
}

// A function-local static is built on the first call, with initialization that C++ makes
// thread-safe, and its address never changes afterwards; the pointers returned by servicePage
// depend on that.
const std::array<ServicePage, 6>& pages() {
    // Copying the returned rows into the static does not copy the hardware lists: the spans still
    // refer to the namespace-scope firmware arrays.
    static const std::array<ServicePage, 6> kPages = buildPages();
    return kPages;
}
} // namespace

// The span covers all six rows in the order buildPages lists them and stays valid because it views
// the static array.
std::span<const ServicePage> servicePages() {
    return pages();
}

// Compares the requested number with the page number that each row's module type reports, stopping
// at the first match among the six rows.
const ServicePage* servicePage(int page) {
    for (const ServicePage& p : pages())
        if (p.page() == page) return &p;
    // Reached for any number that no row's type carries, so callers must check the result before
    // dereferencing it.
    return nullptr;
}

// moduleWord is a string_view, so it is first turned into a std::string before the concatenation.
// Pages that share a module word therefore get identical warnings.
std::string firmwareWarningText(const ServicePage& page) {
    return "POZOR!!! Při neúspěšném přehrání firmware může být " + std::string(page.moduleWord) +
           " poškozen a bude nutné jej zaslat k výrobci na sevis.\r\rOpravdu pokračovat?";
}

} // namespace tx

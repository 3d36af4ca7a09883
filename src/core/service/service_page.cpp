#include "core/service/service_page.h"

#include <array>
#include <string>

namespace tx {

namespace {
using namespace std::string_view_literals;

constexpr std::array kFw10{"1.0"sv};
constexpr std::array kFw20{"2.0"sv, "2.1"sv};
constexpr std::array kFw40{"4.0"sv, "4.1"sv};
constexpr std::array kFw60{"6.0"sv};

std::array<ServicePage, 6> buildPages() {
    const ServicePage none{};
    std::array<ServicePage, 6> p{none, none, none, none, none, none};

    p[0] = {moduleTypeForPage(10),
            false,
            1,
            0,
            false,
            0,
            true,
            46,
            VoltageReplyForm::Telemetry,
            44,
            true,
            1000,
            true,
            kFw10,
            '1',
            true,
            ""sv,
            0,
            "Neplatný soubor s firmware pro Ostrel modul v1.x !!!"sv,
            "Nebyl vybrán soubor s firmware pro Ostrel Modul v1.0 !!!"sv,
            "Ostrel"sv,
            ".e10"sv};
    p[1] = {moduleTypeForPage(20),
            true,
            2,
            0,
            true,
            0,
            true,
            46,
            VoltageReplyForm::BeforeCr,
            44,
            true,
            0,
            true,
            kFw20,
            '2',
            false,
            "UNSUPPORTED"sv,
            30,
            "Neplatný soubor s firmware pro Halvo v2.x !!!"sv,
            "Nebyl vybrán soubor s firmware pro Halvo v2.0 !!!"sv,
            "Halvo"sv,
            ".e20"sv};
    p[2] = {moduleTypeForPage(30),
            false,
            2,
            0,
            false,
            0,
            true,
            46,
            VoltageReplyForm::None,
            0,
            false,
            0,
            false,
            {},
            0,
            false,
            ""sv,
            0,
            ""sv,
            ""sv,
            "Orvak"sv,
            ".e30"sv};
    p[3] = {moduleTypeForPage(40),
            true,
            2,
            0,
            true,
            0,
            true,
            46,
            VoltageReplyForm::BeforeCr,
            44,
            true,
            0,
            true,
            kFw40,
            '4',
            false,
            "EREFB"sv,
            26,
            "Neplatný soubor s firmware pro Orvak v4.x !!!"sv,
            "Nebyl vybrán soubor s firmware pro Orvak v4.0 !!!"sv,
            "Orvak"sv,
            ".e40"sv};
    p[4] = {moduleTypeForPage(50),
            false,
            2,
            0,
            false,
            0,
            true,
            46,
            VoltageReplyForm::None,
            0,
            false,
            0,
            false,
            {},
            0,
            false,
            ""sv,
            0,
            ""sv,
            ""sv,
            "Orvak"sv,
            ".e50"sv};
    p[5] = {moduleTypeForPage(60),
            false,
            1,
            350,
            true,
            350,
            false,
            30,
            VoltageReplyForm::BeforeHash,
            28,
            true,
            0,
            true,
            kFw60,
            '6',
            false,
            "EREFB"sv,
            26,
            "Neplatný soubor s firmware pro Orvak v6.x !!!"sv,
            "Nebyl vybrán soubor s firmware pro Orvak v6.0 !!!"sv,
            "Orvak"sv,
            ".e60"sv};
    return p;
}

const std::array<ServicePage, 6>& pages() {
    static const std::array<ServicePage, 6> kPages = buildPages();
    return kPages;
}
} // namespace

std::span<const ServicePage> servicePages() {
    return pages();
}

const ServicePage* servicePage(int page) {
    for (const ServicePage& p : pages())
        if (p.page() == page) return &p;
    return nullptr;
}

std::string firmwareWarningText(const ServicePage& page) {
    return "POZOR!!! Při neúspěšném přehrání firmware může být " + std::string(page.moduleWord) +
           " poškozen a bude nutné jej zaslat k výrobci na sevis.\r\rOpravdu pokračovat?";
}

} // namespace tx

/*
 * Checks the exact text and icon that resultMessage builds for each result code from a version
 * string and the open page. It also checks that pageAtIndex and pageIndexOf are inverse mappings
 * over the six positions of the main page control.
 */
#include <gtest/gtest.h>

#include "core/protocol/result_codes.h"

namespace tx {
namespace {

// Every result message, byte for byte. Code 31 names the open page's hardware (here the sound
// page), code 33 the hardware and its lowest firmware (here "4.0").
TEST(ResultTexts, EveryCode) {
    // Success codes (1 to 10) use the information icon and failure codes (20 and above) the error
    // icon.
    const ResultIcon I = ResultIcon::Information, E = ResultIcon::Error;
    struct Case {
        int code;
        ResultIcon icon;
        const char* text;
    } cases[] = {
        {1, I, "Konfigurace byla úspěšně vyčtena !"},
        {2, I, "Konfigurace byla úspěšně zapsána !"},
        {3, I, "Předvolby byly z Orvake úspěšně vyčteny !"},
        {4, I, "Předvolby byly do Orvake úspěšně zapsány !"},
        {5, I, "EEPROM byla úspěšně vyčtena !"},
        {6, I, "Data do EEPROM byla úspěšně zapsána !"},
        {7, I, "Firmware byl úspěšně přehrán !"},
        {9, I, "Data v tabulce byla úspěšně opravena. Proveďte zápis opravených dat !"},
        {10, I, "Detekce připojeného zařízení proběhla úspěšně."},
        {20, E,
         "ERROR#20 - připojeným modulem nebyl potvrzen přechod do komunikačního módu !!!\n\r\n\r"
         "                                           Prosím, zkuste akci opakovat."},
        {21, E, "ERROR#21 - chyba kontrolního součtu CRC !!!\n\r\n\r         Prosím, zkuste akci opakovat."},
        {22, E,
         "ERROR#22 - chyba přenosu dat z převodníku TX_BRIDGE !!!\n\r\n\r"
         "                   Prosím, zkuste akci opakovat."},
        {23, E,
         "ERROR#23 - chyba přenosu dat do převodníku TX_BRIDGE !!!\n\r\n\r"
         "                    Prosím, zkuste akci opakovat."},
        {24, E,
         "ERROR#24 - nepodařilo se navázat spojení s převodníkem TX_BRIDGE !!!\n\r\n\r"
         "                               Prosím, zkuste akci opakovat."},
        {25, E,
         "ERROR#25 - příliš mnoho chyb během přenosu dat !!!\n\r\n\r"
         "            Prosím, zkuste akci opakovat."},
        {26, E, "Paměť modulu neni aktivována pro zápis!"},
        {29, E, "ERROR#29 - neznámý příkaz !!!"},
        {30, E, "ERROR#30 - nepodporovaný příkaz !!!"},
        {31, E,
         "ERROR#31 - nepodporovaná HW verze RC modulu !!!\n\r\n\r          Prosím, připojte HW verzi v2.x"},
        {32, E,
         "ERROR#32 - pro vybranou funkci nepodporovaná verze firmware Orvake !!!\r\r"
         "           Prosím, připojte Orvak s verzí firmware v5.0 nebo novější."},
        {33, E,
         "ERROR#33 - je detekována nižší, nepodporovaná verze firmware modulu !!!\r\r"
         "       Prosím, upgradujte modul v4.0 na verzi firmware v3.0 nebo novější.\r\r"
         "Ke konfiguraci můžete použít starší verzi aplikace Orvak_zezuzivazaza v2.1.0.3"},
        {34, E,
         "ERROR#34 - je detekována vyšší, nepodporovaná verze firmware modulu !!!\r\r"
         "     Proveďte, prosím, upgrade konfigurační aplikace na nejnovější verzi."},
        {35, E, "ERROR#35 - přerušeno uživatelem !!!"},
    };
    for (const Case& c : cases) {
        // All cases share version "4.0" and page 20. Only codes 31 and 33 use them: 31 names page
        // 20's hardware, and 33 names hardware 4.0 with its lowest firmware 3.0.
        const ResultMessage m = resultMessage(static_cast<std::uint8_t>(c.code), "4.0", 20);
        EXPECT_EQ(m.text, c.text) << c.code;
        EXPECT_EQ(m.icon, c.icon) << c.code;
    }
}

TEST(ResultTexts, VersionsNamedByCodes31And33) {
    struct Case {
        int page;
        const char* tail;
    } pages[] = {{20, "v2.x"}, {30, "v3.x"}, {40, "v4.x"}, {50, "v5.0"}, {60, "v6.0"}, {10, "v1.0"}};
    for (const Case& c : pages) {
        // Code 31 ignores the version argument; only the page chooses the last four characters.
        const std::string text = resultMessage(31, "9.9", c.page).text;
        EXPECT_EQ(text.substr(text.size() - 4), c.tail) << c.page;
    }
    // The lowest firmware depends on the hardware version: 3.0 needs 6.0, and 5.0 needs 2.0.
    EXPECT_NE(resultMessage(33, "3.0", 30).text.find("modul v3.0 na verzi firmware v6.0 nebo"),
              std::string::npos);
    EXPECT_NE(resultMessage(33, "5.0", 50).text.find("modul v5.0 na verzi firmware v2.0 nebo"),
              std::string::npos);
    // Main page control order: sound, generations 3 to 6, telemetry.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pageIndexOf(pageAtIndex(i)), i);
    // Position 0 is the sound page (20) and position 5 the telemetry page (10), so the page
    // numbers are not in index order.
    EXPECT_EQ(pageAtIndex(0), 20);
    EXPECT_EQ(pageAtIndex(5), 10);
}

} // namespace
} // namespace tx

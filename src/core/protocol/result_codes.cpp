/*
 * Maps result codes to the text and icon of the single message shown at an operation's end, and
 * converts between page suffixes and tab positions. Success codes return early with the
 * information icon. Every other code falls through to the error icon. Its text is built from an
 * "ERROR#<code>" prefix, an optional retry line and, for codes 31 and 33, the open page's label or
 * the module's versions.
 */
#include "core/protocol/result_codes.h"

#include <array>

#include "core/protocol/version_gate.h"

namespace tx {

namespace {

// Tab order: pageIndexOf(10) gives 5 and pageAtIndex(0) gives 20.
constexpr std::array<int, 6> kPageOrder{20, 30, 40, 50, 60, 10};

constexpr const char* kRetry = "Prosím, zkuste akci opakovat.";
constexpr const char* kLfCr2 = "\n\r\n\r";

// The code in decimal, then the text; code 21 gives "ERROR#21" followed by its text.
std::string error(std::uint8_t code, std::string_view text) {
    return "ERROR#" + std::to_string(code) + std::string(text);
}

// "ERROR#n<text>", LF CR LF CR, then the retry line indented by `blanks`.
std::string retry(std::uint8_t code, std::string_view text, std::size_t blanks) {
    // The retry line is indented by the per-code count of spaces passed in.
    return error(code, text) + kLfCr2 + std::string(blanks, ' ') + kRetry;
}

} // namespace

std::string_view pageHardwareLabel(int page) {
    switch (page) {
    case 20:
        return "2.x";
    case 30:
        return "3.x";
    case 40:
        return "4.x";
    case 50:
        return "5.0";
    case 60:
        return "6.0";
    case 10:
        return "1.0";
    default:
        // An unknown page gives an empty label, so message 31 then ends with a bare "v".
        return "";
    }
}

int pageIndexOf(int page) {
    for (std::size_t i = 0; i < kPageOrder.size(); ++i)
        if (kPageOrder[i] == page) return static_cast<int>(i);
    return -1;
}

int pageAtIndex(int index) {
    // An out-of-range index returns 0, which no tab holds.
    if (index < 0 || index >= static_cast<int>(kPageOrder.size())) return 0;
    return kPageOrder[static_cast<std::size_t>(index)];
}

ResultMessage resultMessage(std::uint8_t code, std::string_view hardware, int openPage) {
    ResultMessage m;
    m.code = code;
    m.icon = ResultIcon::Information;
    switch (code) {
    case 1:
        m.text = "Konfigurace byla úspěšně vyčtena !";
        return m;
    case 2:
        m.text = "Konfigurace byla úspěšně zapsána !";
        return m;
    case 3:
        m.text = "Předvolby byly z Orvake úspěšně vyčteny !";
        return m;
    case 4:
        m.text = "Předvolby byly do Orvake úspěšně zapsány !";
        return m;
    case 5:
        m.text = "EEPROM byla úspěšně vyčtena !";
        return m;
    case 6:
        m.text = "Data do EEPROM byla úspěšně zapsána !";
        return m;
    case 7:
        m.text = "Firmware byl úspěšně přehrán !";
        return m;
    case 9:
        m.text = "Data v tabulce byla úspěšně opravena. Proveďte zápis opravených dat !";
        return m;
    case 10:
        m.text = "Detekce připojeného zařízení proběhla úspěšně.";
        return m;
    default:
        break;
    }
    // Reached only by codes the first switch did not return for. Codes 0 and 8 land here too and,
    // through the default case, get a bare "ERROR#0" or "ERROR#8".
    m.icon = ResultIcon::Error;
    switch (code) {
    case 20:
        // Codes 20 to 25 add the retry line; 29, 30 and 35 carry only the error text.
        m.text = retry(code, " - připojeným modulem nebyl potvrzen přechod do komunikačního módu !!!", 43);
        break;
    case 21:
        m.text = retry(code, " - chyba kontrolního součtu CRC !!!", 9);
        break;
    case 22:
        m.text = retry(code, " - chyba přenosu dat z převodníku TX_BRIDGE !!!", 19);
        break;
    case 23:
        m.text = retry(code, " - chyba přenosu dat do převodníku TX_BRIDGE !!!", 20);
        break;
    case 24:
        m.text = retry(code, " - nepodařilo se navázat spojení s převodníkem TX_BRIDGE !!!", 31);
        break;
    case 25:
        m.text = retry(code, " - příliš mnoho chyb během přenosu dat !!!", 12);
        break;
    case 26:
        // Code 26 has no ERROR# prefix, unlike the other error codes.
        m.text = "Paměť modulu neni aktivována pro zápis!";
        break;
    case 29:
        m.text = error(code, " - neznámý příkaz !!!");
        break;
    case 30:
        m.text = error(code, " - nepodporovaný příkaz !!!");
        break;
    case 31:
        m.text = error(code, " - nepodporovaná HW verze RC modulu !!!") + kLfCr2 +
                 "          Prosím, připojte HW verzi v" + std::string(pageHardwareLabel(openPage));
        break;
    case 32:
        m.text = error(code, " - pro vybranou funkci nepodporovaná verze firmware Orvake !!!") + "\r\r" +
                 "           Prosím, připojte Orvak s verzí firmware v5.0 nebo novější.";
        break;
    case 33:
        // Names the module's own hardware and the lowest firmware the gate table gives for it.
        // Hardware "4.0" gives "3.0", while hardware with no lower bound, such as "3.1", leaves
        // that version empty.
        m.text = error(code, " - je detekována nižší, nepodporovaná verze firmware modulu !!!") + "\r\r" +
                 "       Prosím, upgradujte modul v" + std::string(hardware) + " na verzi firmware v" +
                 std::string(lowestFirmwareFor(hardware)) + " nebo novější." + "\r\r" +
                 "Ke konfiguraci můžete použít starší verzi aplikace Orvak_zezuzivazaza v2.1.0.3";
        break;
    case 34:
        m.text = error(code, " - je detekována vyšší, nepodporovaná verze firmware modulu !!!") + "\r\r" +
                 "     Proveďte, prosím, upgrade konfigurační aplikace na nejnovější verzi.";
        break;
    case 35:
        m.text = error(code, " - přerušeno uživatelem !!!");
        break;
    default:
        m.text = error(code, "");
        break;
    }
    return m;
}

} // namespace tx

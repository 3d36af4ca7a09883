// Settings files: INI text as the settings reader takes it, and a switch page's settings loaded from it.

#include "fuzz/fuzz_target.h"

#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_generation.h"
#include "core/modules/switch_common/switch_settings.h"
#include "core/settings/ini_file.h"

namespace {

std::string withoutBlankLines(const std::string& text) {
    std::string out;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.find_first_not_of("\r\n", start) < end) out.append(text, start, end - start);
        start = end;
    }
    return out;
}

TX_FUZZ_TARGET(settingsIni) {
    tx::fuzz::Input in{data};
    static constexpr int kPages[] = {30, 40, 50};
    const tx::SwitchGeneration& g = *tx::switchGeneration(kPages[in.byte() % 3]);
    const std::string_view text = in.data;

    // The text the reader makes of a file reads back as itself (the writer may lay out blank
    // lines around comments differently).
    const std::string once = withoutBlankLines(tx::IniFile::fromText(text).text());
    TX_FUZZ_CHECK(withoutBlankLines(tx::IniFile::fromText(once).text()) == once);
    tx::IniFile edited = tx::IniFile::fromText(text);
    edited.writeInt("Configuration", "FuzzKey", -17);
    edited.writeString("Presets", "FuzzText", "a=b");
    const tx::IniFile reread = tx::IniFile::fromText(edited.text());
    TX_FUZZ_CHECK(reread.readInt("configuration", "fuzzkey", 0) == -17);
    TX_FUZZ_CHECK(reread.readString("PRESETS", "FUZZTEXT", "") == "a=b");

    // Loading a page's settings keeps every value in its control's range, and what a page stores
    // loads back unchanged.
    tx::BlockValues config(g.config);
    tx::ProgramValues program(g.program);
    tx::loadSwitchSettings(tx::fuzz::scratchFile("settings.ini", text), config, program);
    tx::fuzz::checkInRange(config);
    tx::fuzz::checkInRange(program.fields);
    tx::IniFile stored;
    config.store(stored);
    program.store(stored);
    tx::BlockValues config2(g.config);
    tx::ProgramValues program2(g.program);
    tx::loadSwitchSettings(tx::fuzz::scratchFile("stored.ini", stored.text()), config2, program2);
    TX_FUZZ_CHECK(config2 == config);
    TX_FUZZ_CHECK(program2 == program);
}

} // namespace

// The generation-6 table files (.r6b, .r6e) and what opening one does to the BASIC or EXPERT table.

#include "fuzz/fuzz_target.h"

#include "core/modules/switch6/switch6_files.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"
#include "core/modules/switch_common/block_values.h"

namespace {

TX_FUZZ_TARGET(switch6File) {
    tx::fuzz::Input in{data};
    const bool expert = in.byte() % 2 == 1;
    const tx::BlockTable& table = expert ? tx::switch6ExpertTable() : tx::switch6BasicTable();
    const std::string_view bytes = in.data;

    // The table before opening: row 2 in use, so a refused file shows it left the table alone.
    tx::BlockValues page(table);
    if (expert) page.set(tx::expertField(2, tx::ExpertColumn::Enabled), 1);
    const tx::BlockValues before = page;

    tx::BlockValues opened = page;
    const tx::Switch6FileOpen open = tx::decodeSwitch6File(bytes, "t", opened);
    tx::BlockValues fromDisk = page;
    const std::string name = std::string("t") + std::string(tx::switch6FileFormat(page).extension);
    TX_FUZZ_CHECK(tx::openSwitch6File(tx::fuzz::scratchFile(name, bytes), fromDisk).ok == open.ok);
    if (!open.ok) {
        TX_FUZZ_CHECK(!open.message.empty());
        TX_FUZZ_CHECK(opened == before);
        return;
    }
    TX_FUZZ_CHECK(fromDisk == opened);

    // Every field ends as its control can show it; an EXPERT row's PWM / state in its row's list.
    for (std::size_t f = 0; f < table.fields.size(); ++f) {
        const tx::Field& field = table.fields[f];
        if (!field.hasControl()) continue;
        const int v = opened.get(static_cast<int>(f));
        TX_FUZZ_CHECK(v >= field.minimum && v <= field.maximum);
    }
    if (expert)
        for (int row = 1; row <= tx::kExpertRows; ++row)
            TX_FUZZ_CHECK(opened.get(tx::expertField(row, tx::ExpertColumn::Pwm)) <
                          static_cast<int>(tx::expertPwmItems(opened, row).size()));

    // Saved and opened again, the table comes back unchanged.
    const std::string saved = tx::encodeSwitch6File(opened);
    TX_FUZZ_CHECK(saved.size() == tx::switch6FileFormat(opened).recordSize);
    tx::BlockValues again(table);
    TX_FUZZ_CHECK(tx::decodeSwitch6File(saved, "t", again).ok && again == opened);
}

} // namespace

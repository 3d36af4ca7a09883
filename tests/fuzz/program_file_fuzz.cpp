// Program files (.r30, .r40, .r50) and what opening one does to a program page.

#include "fuzz/fuzz_target.h"

#include "core/modules/switch_common/switch_generation.h"

namespace {

TX_FUZZ_TARGET(programFile) {
    tx::fuzz::Input in{data};
    static constexpr int kPages[] = {30, 40, 50};
    const tx::SwitchGeneration& g = *tx::switchGeneration(kPages[in.byte() % 3]);
    const tx::ProgramFileFormat& format = g.programFile;
    const std::string_view bytes = in.data;

    // The page before opening: every other cell set, so cells the file does not reach show.
    tx::ProgramValues page(g.program);
    for (int c = 1; c <= page.table().cellCount(); c += 2) page.setCell(c, true);
    const tx::ProgramFile current = tx::toProgramFile(g, page);

    const tx::ProgramFileOpen open = tx::decodeProgramFile(format, bytes, "p", current);
    const tx::ProgramFileOpen fromDisk = tx::openProgramFile(
        format, tx::fuzz::scratchFile(std::string("p") + std::string(format.extension), bytes), current);
    TX_FUZZ_CHECK(fromDisk.ok == open.ok);
    if (!open.ok) {
        TX_FUZZ_CHECK(!open.message.empty());
        return;
    }
    const tx::ProgramFile& p = open.program;
    TX_FUZZ_CHECK(p.cells.size() == static_cast<std::size_t>(format.cells));
    TX_FUZZ_CHECK(p.stepMs >= 0 && p.stepMs <= 0xFFFF && p.startStopMode >= 0 && p.startStopMode <= 0xFF);
    const std::size_t reached = bytes.size() / tx::kProgramRecordSize; // header included
    for (std::size_t c = reached ? reached - 1 : 0; c < p.cells.size(); ++c)
        TX_FUZZ_CHECK(p.cells[c] == (c < current.cells.size() && current.cells[c]));

    // Saved and opened again, the program comes back unchanged.
    const tx::ProgramFileOpen again =
        tx::decodeProgramFile(format, tx::encodeProgramFile(format, p), "p", current);
    TX_FUZZ_CHECK(again.ok && again.program.cells == p.cells && again.program.stepMs == p.stepMs &&
                  again.program.startStopMode == p.startStopMode &&
                  again.program.brightnessMode == p.brightnessMode);

    // On the page every field ends inside its control's range, and a second open changes nothing.
    tx::applyProgramFile(g, p, page);
    for (std::size_t f = 0; f < page.fields.table().fields.size(); ++f) {
        const tx::Field& field = page.fields.table().fields[f];
        if (!field.hasControl()) continue;
        const int v = page.fields.get(static_cast<int>(f));
        TX_FUZZ_CHECK(v >= field.minimum && v <= field.maximum);
    }
    tx::ProgramValues twice = page;
    tx::applyProgramFile(g, tx::toProgramFile(g, page), twice);
    TX_FUZZ_CHECK(twice == page);
}

} // namespace

#pragma once

namespace tx {

class CliContext;
struct BlockCommand;

// Whether the request is a configuration or program block of switch pages 30, 40 or 50.
bool isSwitchBlockCommand(const BlockCommand& command);

// Reads or writes the block. Files: ".ini" with the keys of the page's settings file (section
// "Configuration" or "Presets"); the page's program file (".r30", ".r40", ".r50") for programs.
// A read without a file prints the INI text. Never touches the GUI's settings files.
void runSwitchBlockCommand(CliContext& ctx, const BlockCommand& command);

} // namespace tx

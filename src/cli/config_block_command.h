#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "cli/read_write_commands.h"
#include "core/modules/switch_common/block_values.h"

namespace tx {

class CliContext;

// How a module type with a single configuration block reads and writes it: its page and table,
// the settings load of an input file (keys the file lacks take the settings defaults, as the
// GUI's start-up does), the checks the write makes before it talks to the module (the warning of
// a refusal), and the two exchanges run inside the operation frame.
struct ConfigBlock {
    int page = 0;
    const BlockTable* table = nullptr;
    std::function<void(const std::filesystem::path&, BlockValues&)> load;
    std::function<std::optional<std::string>(const BlockValues&)> check;
    std::function<void(Session&, BlockValues&)> read;
    std::function<void(Session&, BlockValues&)> write;
};

// `txctl read|write config` for such a page. Files: ".ini" with the keys of the page's settings
// file; a read without a file prints the INI text. The GUI's settings file is never touched.
class ConfigBlockCommand final : public PageBlockCommand {
public:
    ConfigBlockCommand(CliContext& ctx, const BlockCommand& command, const ConfigBlock& block);

    bool prepare(int page) override;
    void exchange(Session& session) override;
    void finish() override;

private:
    CliContext& ctx_;
    BlockCommand command_;
    const ConfigBlock& block_;
    BlockValues config_;
    std::optional<int> exitStatus_;
};

} // namespace tx

/*
 * Serves page 60's config, basic and expert blocks for the read/write commands through three calls
 * made in order: prepare before the cable, exchange inside the operation frame, finish afterwards.
 * The constructor picks the block table from the command's `what`. prepare refuses a table file
 * that does not fit the block and, for a write, loads the BlockValues from a table or INI file and
 * checks them. exchange writes those values, or reads into them and hands the result to
 * keepReadOutput. Its own failures wait in exitStatus_ until finish applies them.
 */
#include "cli/switch6_commands.h"

#include <filesystem>

#include "cli/cli_context.h"
#include "cli/console_host.h"
#include "core/modules/switch6/switch6_files.h"
#include "core/modules/switch6/switch6_operations.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/settings/ini_file.h"

namespace tx {

namespace {

std::string extensionOf(const std::string& file) {
    return std::filesystem::path(file).extension().string();
}

bool isTableFile(const std::string& file) {
    const std::string ext = extensionOf(file);
    return ext == kSwitch6BasicFile.extension || ext == kSwitch6ExpertFile.extension;
}

// Anything other than "basic" or "expert" maps to Config; serves has already limited `what` to the
// three names.
Switch6Block blockFor(const std::string& what) {
    return what == "basic"    ? Switch6Block::Basic
           : what == "expert" ? Switch6Block::Expert
                              : Switch6Block::Config;
}

} // namespace

// Keeps BlockValues out of the header, which only declares this type.
struct Switch6BlockCommand::Values {
    BlockValues block;
    explicit Values(Switch6Block which) : block(switch6Table(which)) {}
};

Switch6BlockCommand::Switch6BlockCommand(CliContext& ctx, const BlockCommand& command)
    : ctx_(ctx), command_(command), values_(std::make_unique<Values>(blockFor(command.what))) {}
Switch6BlockCommand::~Switch6BlockCommand() = default;

bool Switch6BlockCommand::serves(int page, const std::string& what) {
    return page == 60 && (what == "config" || what == "basic" || what == "expert");
}

bool Switch6BlockCommand::prepare() {
    BlockValues& block = values_->block;
    // True for basic and expert, the two blocks that have their own table file format.
    const bool table = switch6BlockOf(block) != Switch6Block::Config;
    // Prints the message and records the status; returning false tells the caller to stop before
    // the cable.
    auto fail = [&](const std::string& text, int status) {
        ctx_.err << consoleText(text) << '\n';
        exitStatus_ = status;
        return false;
    };
    // A table file of the other table, or any table file for the configuration, is refused.
    if (isTableFile(command_.file) &&
        (!table || extensionOf(command_.file) != switch6FileFormat(block).extension))
        return fail("txctl: page 60 " + std::string(command_.write ? "writes" : "reads") + " its " +
                        command_.what + (command_.write ? " from .ini" : " into .ini") +
                        (table ? " or " + std::string(switch6FileFormat(block).extension) : std::string()) +
                        " files",
                    kExitUsage);
    // A read needs nothing more before the exchange; the file name was checked above.
    if (!command_.write) return true;

    if (isTableFile(command_.file)) {
        // Table files go to openSwitch6File with the block; INI files are loaded below instead.
        const Switch6FileOpen opened = openSwitch6File(command_.file, block);
        if (!opened.ok) return fail(opened.message, kExitFile);
    } else {
        // The error_code overload makes an unreadable path count as missing instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(command_.file, ec))
            return fail("txctl: file not found: " + command_.file, kExitFile);
        // Keys the file lacks take the settings defaults, as the GUI's start-up does.
        block.load(IniFile::load(command_.file));
        // Only INI-loaded expert values pass through fitExpertPwmLists; table files skip it.
        if (switch6BlockOf(block) == Switch6Block::Expert) fitExpertPwmLists(block);
    }
    // Only the configuration gets the shared switch write check; a warning refuses the write with
    // the file status.
    if (!table) {
        const SwitchOperationResult check = checkSwitchConfigWrite(block);
        if (check.warning) return fail(*check.warning, kExitFile);
    }
    return true;
}

void Switch6BlockCommand::exchange(Session& s) {
    BlockValues& block = values_->block;
    if (command_.write) {
        // A write has no output of its own; its result is the session's code.
        writeSwitch6Exchange(s, block, {});
        return;
    }
    readSwitch6Exchange(s, block);
    // After a failed read nothing is output, and the module's result stands.
    if (!isSuccessCode(s.ResultCode)) return;
    IniFile ini;
    block.store(ini);
    if (ctx_.options.json) {
        nlohmann::json keys = nlohmann::json::object();
        const auto& fields = block.table().fields;
        // Fields with an empty key are skipped, and each value is looked up by its index in the
        // table.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!fields[i].key.empty()) keys[std::string(fields[i].key)] = block.get(static_cast<int>(i));
        ctx_.json["keys"] = keys;
    }
    SaveOwnFormat saveOwn;
    // Captures by reference, which holds because keepReadOutput is called within this scope.
    if (isTableFile(command_.file)) saveOwn = [&] { return saveSwitch6File(command_.file, block); };
    // keepReadOutput's status is kept only when it returns one, leaving a successful read's status
    // untouched.
    if (auto status = keepReadOutput(ctx_, s, command_.file, ini, saveOwn)) exitStatus_ = status;
}

void Switch6BlockCommand::finish() {
    if (exitStatus_) ctx_.exitStatus = *exitStatus_;
}

} // namespace tx

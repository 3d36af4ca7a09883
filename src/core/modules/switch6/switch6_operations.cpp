/*
 * Runs the read and write exchanges of the generation-6 page for its three blocks and loads their
 * settings. The block is identified by the address of the table its BlockValues were built on.
 * That choice picks the packing (EXPERT rows or the generic pack/unpack), the reply delay after a
 * write and the result code after a read. Writes go through writeBlockAndStore inside
 * runOperation. Reads unpack into a copy and assign it back only when the image was long enough,
 * so any failed read leaves the caller's values as they were.
 */
#include "core/modules/switch6/switch6_operations.h"

#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"
#include "core/modules/switch_common/block_values.h"
#include "core/protocol/module_types.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/read_transaction.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/protocol/write_transaction.h"
#include "core/settings/ini_file.h"

namespace tx {

namespace {

// The page number used both for the operation options and for looking up the module type, whose
// trailer pairs, service block length and write request this file uses.
constexpr int kPage = 60;

// The module takes the input tables with a pause before it answers: 250 ms BASIC, 350 ms EXPERT.
std::uint64_t replyDelay(Switch6Block block) {
    return block == Switch6Block::Basic ? 250 : block == Switch6Block::Expert ? 350 : 0;
}

// EXPERT needs its own packing because rows that are not enabled go out as filler and the PWM /
// state byte depends on the row's list; the other blocks use the generic BlockValues pack.
std::vector<std::uint8_t> packed(const BlockValues& values) {
    return switch6BlockOf(values) == Switch6Block::Expert ? packSwitch6Expert(values) : values.pack();
}

bool unpacked(const std::vector<std::uint8_t>& image, BlockValues& values) {
    if (switch6BlockOf(values) == Switch6Block::Expert) return unpackSwitch6Expert(image, values);
    return values.unpack(image);
}

OperationOptions pageOptions(bool checkHardware) {
    OperationOptions o;
    o.page = kPage;
    o.checkHardware = checkHardware;
    return o;
}

} // namespace

// Expert falls out of the switch to the final return, which also catches any value outside the
// three enumerators.
const BlockTable& switch6Table(Switch6Block block) {
    switch (block) {
    case Switch6Block::Config:
        return kSwitch6Config;
    case Switch6Block::Basic:
        return switch6BasicTable();
    case Switch6Block::Expert:
        break;
    }
    return switch6ExpertTable();
}

Switch6Block switch6BlockOf(const BlockValues& values) {
    // Compared by address, so only values built on the static tables from switch6BasicTable and
    // switch6ExpertTable are recognised; every other table, the configuration table included,
    // counts as Config.
    const BlockTable* t = &values.table();
    if (t == &switch6BasicTable()) return Switch6Block::Basic;
    if (t == &switch6ExpertTable()) return Switch6Block::Expert;
    return Switch6Block::Config;
}

Switch6Values::Switch6Values()
    : config(kSwitch6Config), basic(switch6BasicTable()), expert(switch6ExpertTable()) {}

void loadSwitch6Settings(const std::filesystem::path& file, Switch6Values& values) {
    const IniFile ini = IniFile::load(file);
    values.config.load(ini);
    values.basic.load(ini);
    values.expert.load(ini);
    // The rows' output rule has installed the list each PWM / state key is read into.
    fitExpertPwmLists(values.expert);
}

std::optional<std::string> writeSwitch6Exchange(Session& session, const BlockValues& values,
                                                const std::filesystem::path& settingsFile) {
    const Switch6Block block = switch6BlockOf(values);
    const std::vector<std::uint8_t> data = packed(values);
    // The block's table address (1, 32 or 96) is passed as one byte; all three fit.
    WriteRequest request =
        writeRequestFor(*moduleTypeForPage(kPage), WriteVariant::A,
                        static_cast<std::uint8_t>(values.table().address), data, kResultConfigWritten);
    request.replyDelayMs = replyDelay(block);
    return writeBlockAndStore(session, request, values, settingsFile);
}

SwitchOperationResult writeSwitch6(Session& session, OperationHost& host, const BlockValues& values,
                                   const std::filesystem::path& settingsFile) {
    SwitchOperationResult r;
    // Every write checks the hardware through pageOptions(true); only the configuration block is
    // vetted before the operation opens.
    if (switch6BlockOf(values) == Switch6Block::Config) {
        r = checkSwitchConfigWrite(values);
        if (r.warning) return r;
    }
    r.code = runOperation(session, host, pageOptions(true), [&](Session& s) {
        r.settingsError = writeSwitch6Exchange(s, values, settingsFile);
    });
    return r;
}

void readSwitch6Exchange(Session& s, BlockValues& values) {
    ReadRequest request;
    request.trailerPairs = moduleTypeForPage(kPage)->trailerPairs;
    request.checkUnknownOrder = true;
    request.replyDelayMs = 350;
    request.minBytes = static_cast<std::size_t>(moduleTypeForPage(kPage)->serviceBlockLength) + 2;
    ReadImage image;
    if (ReadTransaction(s, request, image) != 0) return;
    BlockValues fresh = values;
    // A module image too short for the block is no usable reply.
    if (!unpacked(image.bytes, fresh)) {
        s.ResultCode = kResultNoReply;
        return;
    }
    values = fresh;
    s.ResultCode = switch6BlockOf(values) == Switch6Block::Config ? kResultConfigRead : kResultPresetsRead;
}

std::uint8_t Switch6ReadOperation(Session& session, OperationHost& host, std::string_view clicked,
                                  const Switch6ReadTargets& targets) {
    BlockValues* block = clicked == kReadConfigButton   ? targets.config
                         : clicked == kReadBasicButton  ? targets.basic
                         : clicked == kReadExpertButton ? targets.expert
                                                        : nullptr;
    // An unknown button, or a target left null, returns kResultNone without opening anything.
    if (!block) return kResultNone;
    const bool config = clicked == kReadConfigButton;
    // Only the configuration read skips the hardware check, so it works with any module.
    return runOperation(session, host, pageOptions(!config),
                        [&](Session& s) { readSwitch6Exchange(s, *block); });
}

} // namespace tx

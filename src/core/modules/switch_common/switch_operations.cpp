/*
 * Runs the read and write exchanges of the switch configuration and program blocks for generations
 * 3, 4 and 5. A public write first checks the values and stops with a warning or a decline; only
 * then does runOperation run the exchange. The exchange packs the block, sends a WriteTransaction
 * with the page's variant and, on the request's success code, stores the values to the settings
 * file. A read fetches the image, unpacks it into a copy and commits only when that works.
 * Outcomes travel in Session::ResultCode, and settings-file errors come back as text.
 */
#include "core/modules/switch_common/switch_operations.h"

#include "core/modules/switch3/switch3_tables.h"
#include "core/modules/switch4/switch4_rules.h"
#include "core/modules/switch4/switch4_tables.h"
#include "core/modules/switch5/switch5_rules.h"
#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/program_rules.h"
#include "core/modules/switch_common/program_values.h"
#include "core/modules/switch_common/switch_generation.h"
#include "core/modules/switch_common/switch_settings.h"
#include "core/protocol/module_types.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/read_transaction.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/protocol/write_transaction.h"

#include <type_traits>

namespace tx {

namespace {

// Generation 3 takes its frames after a pause (variant C), generation 5 likewise with its own
// reply words (D for the configuration, E for the program); generation 4 waits for "OK" (A).
WriteVariant configVariant(int page) {
    // Pages other than 30 and 50 fall through to variant A.
    return page == 30 ? WriteVariant::C : page == 50 ? WriteVariant::D : WriteVariant::A;
}
WriteVariant programVariant(int page) {
    return page == 30 ? WriteVariant::C : page == 50 ? WriteVariant::E : WriteVariant::A;
}

// Only the page and the hardware list are set; every other option keeps its default.
OperationOptions optionsFor(const SwitchGeneration& g) {
    OperationOptions o;
    o.page = g.page;
    o.hardware = g.hardware;
    return o;
}

template <typename Block>
std::optional<std::string> writeAndStore(Session& s, const WriteRequest& request, const Block& block,
                                         const std::filesystem::path& settingsFile) {
    // The settings file is written only when the transaction returns this request's success code
    // and a path is given; both early exits report no settings error.
    if (WriteTransaction(s, request) != request.successCode || settingsFile.empty()) return std::nullopt;
    // The module has the new values; a settings file that cannot be written is reported in place
    // of the success message.
    std::optional<std::string> error = storeSwitchSettings(settingsFile, block);
    // Clearing the result code suppresses the success message, so the caller shows the returned
    // error text instead.
    if (error) s.ResultCode = kResultNone;
    return error;
}

template <typename Block>
std::optional<std::string> writeBlock(Session& s, int page, const Block& block, std::uint8_t address,
                                      WriteVariant variant, std::uint8_t successCode,
                                      const std::filesystem::path& settingsFile) {
    const std::vector<std::uint8_t> data = block.pack();
    // moduleTypeForPage is dereferenced without a check, so `page` must have a module type.
    WriteRequest request = writeRequestFor(*moduleTypeForPage(page), variant, address, data, successCode);
    // The generation-4 program write takes silence after "WRITE" for a failed transfer from the
    // cable (22); its configuration write judges it by the reply words (23).
    if (page == 40 && successCode == kResultPresetsWritten) request.emptyAcceptCode = kResultNoReply;
    return writeAndStore(s, request, block, settingsFile);
}

// The read transaction with the page's trailer count and gates; the image on success.
std::optional<ReadImage> readImage(Session& s, int page, std::size_t imageBytes) {
    // Generation-3 firmware older than kSwitch3ReadFirmware is refused with
    // kResultOldSwitchFirmware before any transfer.
    if (page == 30 && s.ModuleFwVersion < kSwitch3ReadFirmware) {
        s.ResultCode = kResultOldSwitchFirmware;
        return std::nullopt;
    }
    ReadRequest request;
    request.trailerPairs = moduleTypeForPage(page)->trailerPairs;
    // The unknown-order check applies only to pages 40 and 20.
    request.checkUnknownOrder = page == 40 || page == 20;
    request.minBytes = imageBytes;
    ReadImage image;
    // Any nonzero transaction result gives no image, and the block is left alone.
    if (ReadTransaction(s, request, image) != 0) return std::nullopt;
    return image;
}

// `required`: decoded bytes (the checksum included) an image needs to be taken; 0 leaves the
// test to unpacking.
template <typename Block>
void readBlock(Session& s, int page, std::size_t imageBytes, Block& block, std::uint8_t successCode,
               std::size_t required = 0) {
    std::optional<ReadImage> image = readImage(s, page, imageBytes);
    if (!image) return;
    // The image is unpacked into a copy because ProgramValues::unpack can change cells before its
    // fields fail; the caller's block changes only on full success.
    Block fresh = block;
    // A module image too short for the block is no usable reply.
    if (image->bytes.size() < required || !fresh.unpack(image->bytes)) {
        s.ResultCode = kResultNoReply;
        return;
    }
    if constexpr (std::is_same_v<Block, ProgramValues>)
        if (page == 40) keepPwmLimitsApart(fresh);
    block = fresh;
    s.ResultCode = successCode;
}

// The switch pages read the whole image up to the end of their program block.
std::size_t switchImageBytes(const SwitchGeneration& g) {
    // Example: a program block at address 10 with length 30 needs 9 + 30 = 39 bytes.
    return static_cast<std::size_t>(g.program.block.address - 1 + g.program.block.length);
}

SwitchOperationResult warn(std::string_view text) {
    SwitchOperationResult r;
    r.warning = std::string(text);
    return r;
}

bool refused(const SwitchOperationResult& check) {
    // A result carrying a warning or a decline stops the write, and an empty result lets it go
    // ahead.
    return check.warning || check.declined;
}

} // namespace

std::optional<std::string> writeBlockAndStore(Session& session, const WriteRequest& request,
                                              const BlockValues& block,
                                              const std::filesystem::path& settingsFile) {
    return writeAndStore(session, request, block, settingsFile);
}

SwitchOperationResult checkSwitchConfigWrite(const BlockValues& config) {
    if (!config.missingSelections().empty()) return warn(kMissingSelectionWarning);
    return {};
}

SwitchOperationResult checkSwitchProgramWrite(const SwitchGeneration& g, const ProgramValues& program,
                                              const Confirm& confirm) {
    // The checks run in this order: an empty grid first, then the generation-5 relay speed
    // question, then missing selections; without a confirm callback, a too-fast program counts as
    // declined.
    if (!program.anyCellSet()) return warn(kEmptyGridWarning);
    if (g.page == 50 && relaySpeedCheck(program).tooFast && !(confirm && confirm(kRelaySpeedQuestion))) {
        SwitchOperationResult r;
        r.declined = true;
        return r;
    }
    if (!program.fields.missingSelections().empty()) return warn(kMissingSelectionWarning);
    return {};
}

std::optional<std::string> writeSwitchConfigExchange(Session& s, const SwitchGeneration& g,
                                                     BlockValues& config,
                                                     const std::filesystem::path& settingsFile) {
    // The generation-4 voltage is adjusted for the module's hardware version inside `config`
    // itself, so the caller's block and the settings file hold the value that was sent.
    if (g.page == 40)
        config.set(sw4::Voltage, switch4VoltageForWrite(config.get(sw4::Voltage), s.ModuleHwVersion));
    return writeBlock(s, g.page, config, static_cast<std::uint8_t>(g.config.address), configVariant(g.page),
                      kResultConfigWritten, settingsFile);
}

std::optional<std::string> writeSwitchProgramExchange(Session& s, const SwitchGeneration& g,
                                                      const ProgramValues& program,
                                                      const std::filesystem::path& settingsFile) {
    return writeBlock(s, g.page, program, static_cast<std::uint8_t>(g.program.block.address),
                      programVariant(g.page), kResultPresetsWritten, settingsFile);
}

void readSwitchConfigExchange(Session& s, const SwitchGeneration& g, BlockValues& config) {
    // The configuration read fetches the same image length as the program read, since both read up
    // to the end of the program block.
    readBlock(s, g.page, switchImageBytes(g), config, kResultConfigRead);
}

void readSwitchProgramExchange(Session& s, const SwitchGeneration& g, ProgramValues& program) {
    readBlock(s, g.page, switchImageBytes(g), program, kResultPresetsRead);
}

std::optional<std::string> writeConfigBlockExchange(Session& s, int page, const BlockValues& config,
                                                    WriteVariant variant,
                                                    const std::filesystem::path& settingsFile) {
    return writeBlock(s, page, config, static_cast<std::uint8_t>(config.table().address), variant,
                      kResultConfigWritten, settingsFile);
}

void readConfigBlockExchange(Session& s, int page, BlockValues& config) {
    // The record's last byte must not be the image's checksum: the image holds one byte beyond it.
    const BlockTable& t = config.table();
    // Example: address 1 and length 16 give end 16, so 17 bytes are required and the
    // configuration's last byte is never the checksum.
    const auto end = static_cast<std::size_t>(t.address - 1 + t.length);
    readBlock(s, page, end + 1, config, kResultConfigRead, end + 1);
}

SwitchOperationResult writeSwitchConfig(Session& session, OperationHost& host, const SwitchGeneration& g,
                                        BlockValues& config, const std::filesystem::path& settingsFile) {
    SwitchOperationResult r = checkSwitchConfigWrite(config);
    // A refused write returns before runOperation, so no exchange takes place.
    if (refused(r)) return r;
    r.code = runOperation(session, host, optionsFor(g), [&](Session& s) {
        // The lambda runs inside runOperation and hands back the settings error through the
        // captured result, while the operation's code fills r.code.
        r.settingsError = writeSwitchConfigExchange(s, g, config, settingsFile);
    });
    return r;
}

SwitchOperationResult writeSwitchProgram(Session& session, OperationHost& host, const SwitchGeneration& g,
                                         const ProgramValues& program,
                                         const std::filesystem::path& settingsFile, const Confirm& confirm) {
    SwitchOperationResult r = checkSwitchProgramWrite(g, program, confirm);
    // The checks, including the relay-speed confirmation, finish before runOperation, so a
    // declined write never reaches the module.
    if (refused(r)) return r;
    r.code = runOperation(session, host, optionsFor(g), [&](Session& s) {
        r.settingsError = writeSwitchProgramExchange(s, g, program, settingsFile);
    });
    return r;
}

SwitchOperationResult readSwitchConfig(Session& session, OperationHost& host, const SwitchGeneration& g,
                                       BlockValues& config) {
    SwitchOperationResult r;
    // Reads have no pre-check: the result carries only the code from runOperation, and the block
    // changes only when readBlock commits.
    r.code = runOperation(session, host, optionsFor(g),
                          [&](Session& s) { readSwitchConfigExchange(s, g, config); });
    return r;
}

SwitchOperationResult readSwitchProgram(Session& session, OperationHost& host, const SwitchGeneration& g,
                                        ProgramValues& program) {
    SwitchOperationResult r;
    r.code = runOperation(session, host, optionsFor(g),
                          [&](Session& s) { readSwitchProgramExchange(s, g, program); });
    return r;
}

} // namespace tx

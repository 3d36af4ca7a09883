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
    return page == 30 ? WriteVariant::C : page == 50 ? WriteVariant::D : WriteVariant::A;
}
WriteVariant programVariant(int page) {
    return page == 30 ? WriteVariant::C : page == 50 ? WriteVariant::E : WriteVariant::A;
}

OperationOptions optionsFor(const SwitchGeneration& g) {
    OperationOptions o;
    o.page = g.page;
    o.hardware = g.hardware;
    return o;
}

template <typename Block>
SwitchOperationResult write(Session& session, OperationHost& host, const SwitchGeneration& g,
                            const Block& block, std::uint8_t address, WriteVariant variant,
                            std::uint8_t successCode, const std::filesystem::path& settingsFile,
                            const std::function<void(Session&)>& beforeWrite) {
    SwitchOperationResult result;
    const ModuleType* type = moduleTypeForPage(g.page);
    result.code = runOperation(session, host, optionsFor(g), [&](Session& s) {
        if (beforeWrite) beforeWrite(s);
        const std::vector<std::uint8_t> data = block.pack();
        WriteRequest request = writeRequestFor(*type, variant, address, data, successCode);
        // The generation-4 program write takes silence after "WRITE" for a failed transfer from
        // the cable (22); its configuration write judges it by the reply words (23).
        if (g.page == 40 && successCode == kResultPresetsWritten) request.emptyAcceptCode = kResultNoReply;
        if (WriteTransaction(s, request) != successCode) return;
        if (settingsFile.empty()) return;
        // The module has the new values; a settings file that cannot be written is reported in
        // place of the success message.
        result.settingsError = storeSwitchSettings(settingsFile, block);
        if (result.settingsError) s.ResultCode = kResultNone;
    });
    return result;
}

SwitchOperationResult warn(std::string_view text) {
    SwitchOperationResult r;
    r.warning = std::string(text);
    return r;
}

// The read transaction with the generation's trailer count and gates; the image on success.
std::optional<ReadImage> readImage(Session& s, const SwitchGeneration& g) {
    if (g.page == 30 && s.ModuleFwVersion < kSwitch3ReadFirmware) {
        s.ResultCode = kResultOldSwitchFirmware;
        return std::nullopt;
    }
    ReadRequest request;
    request.trailerPairs = moduleTypeForPage(g.page)->trailerPairs;
    request.checkUnknownOrder = g.page == 40;
    request.minBytes = static_cast<std::size_t>(g.program.block.address - 1 + g.program.block.length);
    ReadImage image;
    if (ReadTransaction(s, request, image) != 0) return std::nullopt;
    return image;
}

template <typename Block>
SwitchOperationResult read(Session& session, OperationHost& host, const SwitchGeneration& g, Block& block,
                           std::uint8_t successCode) {
    SwitchOperationResult result;
    result.code = runOperation(session, host, optionsFor(g), [&](Session& s) {
        std::optional<ReadImage> image = readImage(s, g);
        if (!image) return;
        Block fresh = block;
        // A module image too short for the block is no usable reply.
        if (!fresh.unpack(image->bytes)) {
            s.ResultCode = kResultNoReply;
            return;
        }
        if constexpr (std::is_same_v<Block, ProgramValues>)
            if (g.page == 40) keepPwmLimitsApart(fresh);
        block = fresh;
        s.ResultCode = successCode;
    });
    return result;
}

} // namespace

SwitchOperationResult writeSwitchConfig(Session& session, OperationHost& host, const SwitchGeneration& g,
                                        BlockValues& config, const std::filesystem::path& settingsFile) {
    if (!config.missingSelections().empty()) return warn(kMissingSelectionWarning);
    auto clampVoltage = [&](Session& s) {
        if (g.page == 40)
            config.set(sw4::Voltage, switch4VoltageForWrite(config.get(sw4::Voltage), s.ModuleHwVersion));
    };
    return write(session, host, g, config, static_cast<std::uint8_t>(g.config.address), configVariant(g.page),
                 kResultConfigWritten, settingsFile, clampVoltage);
}

SwitchOperationResult writeSwitchProgram(Session& session, OperationHost& host, const SwitchGeneration& g,
                                         const ProgramValues& program,
                                         const std::filesystem::path& settingsFile, const Confirm& confirm) {
    if (!program.anyCellSet()) return warn(kEmptyGridWarning);
    if (g.page == 50 && relaySpeedCheck(program).tooFast && !(confirm && confirm(kRelaySpeedQuestion)))
        return {};
    if (!program.fields.missingSelections().empty()) return warn(kMissingSelectionWarning);
    return write(session, host, g, program, static_cast<std::uint8_t>(g.program.block.address),
                 programVariant(g.page), kResultPresetsWritten, settingsFile, nullptr);
}

SwitchOperationResult readSwitchConfig(Session& session, OperationHost& host, const SwitchGeneration& g,
                                       BlockValues& config) {
    return read(session, host, g, config, kResultConfigRead);
}

SwitchOperationResult readSwitchProgram(Session& session, OperationHost& host, const SwitchGeneration& g,
                                        ProgramValues& program) {
    return read(session, host, g, program, kResultPresetsRead);
}

} // namespace tx

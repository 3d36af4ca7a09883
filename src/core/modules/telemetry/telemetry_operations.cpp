/*
 * Runs the telemetry module's configuration read and write inside the operation frame, and loads
 * its settings file. A write first asks telemetryWriteWarning and sends nothing when it objects.
 * Otherwise it hands the record to the shared block-write exchange and keeps that exchange's
 * settings-file message. A read runs a read transaction, refuses a zero checksum or a short image,
 * and unpacks into a copy, so `config` changes only on success.
 */
#include "core/modules/telemetry/telemetry_operations.h"

#include "core/modules/switch_common/block_values.h"
#include "core/modules/switch_common/switch_operations.h"
#include "core/modules/telemetry/telemetry_rules.h"
#include "core/modules/telemetry/telemetry_tables.h"
#include "core/protocol/module_types.h"
#include "core/protocol/operation_frame.h"
#include "core/protocol/read_transaction.h"
#include "core/protocol/result_codes.h"
#include "core/protocol/session.h"
#include "core/protocol/write_transaction.h"
#include "core/settings/ini_file.h"

namespace tx {

namespace {

// Only the page is set, here to the telemetry page; every other option keeps its default.
OperationOptions telemetryOptions() {
    OperationOptions o;
    o.page = kTelemetryPage;
    return o;
}

} // namespace

std::optional<std::string> writeTelemetryConfigExchange(Session& s, const BlockValues& config,
                                                        const std::filesystem::path& settingsFile) {
    return writeConfigBlockExchange(s, kTelemetryPage, config, WriteVariant::F, settingsFile);
}

void readTelemetryConfigExchange(Session& s, BlockValues& config) {
    ReadRequest request;
    // The trailer pairs expected at the end of the reply come from the module type registered for
    // the telemetry page.
    request.trailerPairs = moduleTypeForPage(kTelemetryPage)->trailerPairs;
    request.checkUnknownOrder = false;
    // The 12-byte record plus one checksum byte gives 13.
    request.minBytes = static_cast<std::size_t>(kTelemetryConfig.length + 1);
    ReadImage image;
    // A failed transaction returns at once, leaving `config` and the result code as the
    // transaction left them.
    if (ReadTransaction(s, request, image) != 0) return;
    // An all-zero image sums to its zero checksum: no data to trust.
    if (image.bytes.back() == 0) {
        s.ResultCode = kResultChecksum;
        return;
    }
    // The record and the checksum after it: a shorter image is no usable reply.
    BlockValues fresh = config;
    if (!image.holds(request.minBytes) || !fresh.unpack(image.bytes)) {
        s.ResultCode = kResultNoReply;
        return;
    }
    config = fresh;
    s.ResultCode = kResultConfigRead;
}

TelemetryOperationResult writeTelemetryConfig(Session& session, OperationHost& host,
                                              const BlockValues& config,
                                              const std::filesystem::path& settingsFile) {
    TelemetryOperationResult r;
    // A refused check returns before runOperation runs, so the cable is never opened and `code`
    // stays 0.
    if (std::optional<std::string_view> warning = telemetryWriteWarning(config)) {
        r.warning = std::string(*warning);
        return r;
    }
    r.code = runOperation(session, host, telemetryOptions(), [&](Session& s) {
        // Only a confirmed write yields a settings-file message; it is kept apart from the code.
        r.settingsError = writeTelemetryConfigExchange(s, config, settingsFile);
    });
    return r;
}

TelemetryOperationResult readTelemetryConfig(Session& session, OperationHost& host, BlockValues& config) {
    TelemetryOperationResult r;
    r.code = runOperation(session, host, telemetryOptions(),
                          [&](Session& s) { readTelemetryConfigExchange(s, config); });
    return r;
}

void loadTelemetrySettings(const std::filesystem::path& file, BlockValues& config) {
    // Missing or non-numeric keys fall back to their defaults inside BlockValues::load.
    config.load(IniFile::load(file));
}

} // namespace tx

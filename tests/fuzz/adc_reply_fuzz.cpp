// "READADC" replies of the telemetry module and the calibration fields typed by the user.

#include "fuzz/fuzz_target.h"

#include "core/modules/telemetry/telemetry_adc.h"
#include "core/modules/telemetry/telemetry_calibration.h"
#include "core/service/memory_image.h"

namespace {

TX_FUZZ_TARGET(adcReply) {
    tx::fuzz::Input in{data};
    const bool altitude = in.byte() & 1;
    const tx::AdcParse p = tx::parseAdcReply(in.data);
    TX_FUZZ_CHECK(p.code == 0 || p.code == 22 || p.code == 29);
    TX_FUZZ_CHECK(!p.stop || p.code != 0);
    if (p.code == 0) {
        const tx::AdcView v = tx::adcView(p.fields, altitude);
        TX_FUZZ_CHECK(v.voltage.find('.') != std::string::npos);
        TX_FUZZ_CHECK(v.pressure.size() >= 5);
    }

    // The same bytes as the four calibration fields: K and Q never fail, the grid takes only words.
    tx::CalibrationFields f;
    std::string* parts[] = {&f.minValue, &f.maxValue, &f.adcMin, &f.adcMax};
    std::size_t at = 0;
    for (std::string* part : parts) {
        const std::size_t end = std::min(in.data.size(), at + 8);
        *part = std::string(in.data.substr(at, end - at));
        at = end;
    }
    tx::calibrationKq(f, in.data.empty() ? 0 : in.data.back() % 5);
    tx::MemoryImage image;
    const tx::MemoryImage before = image;
    if (tx::putCalibration(tx::CalibratedInput::Current, f, image)) TX_FUZZ_CHECK(image == before);
    // What the grid holds reads back into fields that put the same words again.
    tx::CalibrationFields back;
    if (!tx::takeCalibration(tx::CalibratedInput::Current, image, back)) {
        tx::MemoryImage again = image;
        TX_FUZZ_CHECK(!tx::putCalibration(tx::CalibratedInput::Current, back, again));
        TX_FUZZ_CHECK(again == image);
    }
}

} // namespace

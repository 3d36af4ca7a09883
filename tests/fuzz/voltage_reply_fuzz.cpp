// "READUCC" replies in each page's form.

#include "fuzz/fuzz_target.h"

#include "core/service/voltage.h"

namespace {

TX_FUZZ_TARGET(voltageReply) {
    tx::fuzz::Input in{data};
    const auto form = static_cast<tx::VoltageReplyForm>(in.byte() % 4);
    const tx::VoltageReading r = tx::parseVoltageReply(form, in.data);
    TX_FUZZ_CHECK(r.code == 0 || r.code == 22 || r.code == 29);
    if (r.code != 0) {
        TX_FUZZ_CHECK(r.hundredths == 0);
        return;
    }
    // At most six digits: a value the label and the correction arithmetic can hold.
    TX_FUZZ_CHECK(r.hundredths >= 0 && r.hundredths <= 999999);
    TX_FUZZ_CHECK(form != tx::VoltageReplyForm::None);
    const std::string label = tx::formatVoltage(form, r.hundredths);
    TX_FUZZ_CHECK(label.find('.') != std::string::npos);

    // The correction applied to the reading keeps the label and the memory cells consistent.
    tx::MemoryImage image;
    image.setEnabled(true);
    const tx::ServicePage* page = tx::servicePage(form == tx::VoltageReplyForm::Telemetry ? 10 : 40);
    tx::VoltageCorrection correction(*page);
    correction.measurementArrived(r.hundredths, image);
    correction.setCorrection(static_cast<int>(r.hundredths % 101) - 50, image);
    TX_FUZZ_CHECK(correction.correction() >= tx::VoltageCorrection::kMin &&
                  correction.correction() <= tx::VoltageCorrection::kMax);
}

} // namespace

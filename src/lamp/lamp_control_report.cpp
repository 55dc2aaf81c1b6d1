/*
 * Packs the shared state into the lamp's output report: three bytes per channel at layout
 * positions, then the back delay as two bytes, low first, and the single-byte timing, mode and
 * random fields.
 */
#include "lamp/lamp_control_report.h"

#include "base/numeric_rules.h"

namespace tessarine {

namespace {

// Ties go to the even integer (2.5 gives 2, 3.5 gives 4); 300 wraps to its low byte, 44.
std::uint8_t RoundedOutput(double out) { return LowByte(RoundHalfEven(out)); }

}  // namespace

LampControlReport BuildLampControlReport(const SharedState& s) {
    using B = LampControlByte;
    LampControlReport report{};  // the report id and the last byte stay 0
    for (Channel channel : AllChannels) {
        const ChannelFields& fields = FieldsOf(channel);
        const LampControlChannelBytes at = LampControlBytesOf(channel);
        report[at.Out] = RoundedOutput(s.*fields.Out);
        report[at.Back] = LowByte(s.*fields.Back);
        report[at.Lamp] = LowByte(s.*fields.Lamp);
    }
    report[B::BackDelayLow] = LowByte(s.BackDelay);
    report[B::BackDelayHigh] = LowByte(s.BackDelay >> 8);
    report[B::TimeStep] = LowByte(s.TimeStep);
    report[B::DelayMax] = LowByte(s.DelayMax);
    report[B::DelayMin] = LowByte(s.DelayMin);
    report[B::WorkMode] = LowByte(s.WorkMode);
    report[B::RandomNumber] = LowByte(s.RandomNumber);
    return report;
}

}  // namespace tessarine

#include "lamp/lamp_control_report.h"

#include "base/numeric_rules.h"

namespace tessarine {

namespace {

std::uint8_t RoundedOutput(double out) { return LowByte(RoundHalfEven(out)); }

}  // namespace

LampControlReport BuildLampControlReport(const SharedState& s) {
    return LampControlReport{
        0,
        RoundedOutput(s.OutR),
        RoundedOutput(s.OutG),
        RoundedOutput(s.OutY),
        RoundedOutput(s.OutB),
        LowByte(s.BackR),
        LowByte(s.BackG),
        LowByte(s.BackY),
        LowByte(s.BackB),
        LowByte(s.BackDelay),
        LowByte(s.BackDelay >> 8),
        LowByte(s.LampR),
        LowByte(s.LampY),
        LowByte(s.LampG),
        LowByte(s.LampB),
        LowByte(s.TimeStep),
        LowByte(s.DelayMax),
        LowByte(s.DelayMin),
        LowByte(s.WorkMode),
        LowByte(s.RandomNumber),
        0,
    };
}

}  // namespace tessarine

#pragma once

#include "base/numeric_rules.h"

#include <cmath>
#include <cstdint>

namespace tessarine {

// Inline forms of the numeric rules' narrowing for the per-bin loops, which
// run half a thousand times a block. Same results; the rare overflow goes
// through NarrowToDouble / NarrowToFloat, which raise.

inline double StoreDouble(long double value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored)) [[unlikely]] {
        return NarrowToDouble(value);
    }
    return stored;
}

// Nearest integer, ties to even, as RoundHalfEven gives it: adding and
// taking away 1.5 * 2^52 rounds a double to an integer for magnitudes below
// 2^51; larger values and NaN go through RoundHalfEven, which raises where it must.
inline std::int64_t RoundToInteger(double value) {
    constexpr double kRoundDouble = 0x1.8p52;
    if (!(std::fabs(value) < 0x1p51)) [[unlikely]] {
        return RoundHalfEven(value);
    }
    return static_cast<std::int64_t>((value + kRoundDouble) - kRoundDouble);
}

// The value rounded to the nearest 32-bit float (ties to even), kept at
// extended precision. Below the least normal float (2^-126) the floats are
// the multiples of 2^-149; rounding there is done in extended precision,
// where nothing is subnormal, because subnormal single arithmetic costs a
// microcode assist per operation and a decaying bin spends its life there.
// Both roundings are made and one is chosen, so the bins that sit there
// cost no mispredicted branch either.
inline long double RoundToSingle(long double value) {
    constexpr long double kLeastNormalSingle = 0x1p-126L;
    const bool tiny = std::fabs(value) < kLeastNormalSingle;
    const float rounded = static_cast<float>(tiny ? 0.0L : value);
    if (std::isinf(rounded)) [[unlikely]] {
        return NarrowToFloat(value);
    }
    // Adding and taking away 1.5 * 2^63 rounds to an integer, ties to even,
    // for any magnitude below 2^62; for a tiny value it is below 2^23.
    constexpr long double kRoundToInteger = 0x1.8p63L;
    const long double units = value * 0x1p149L;
    const long double tinyRounded = ((units + kRoundToInteger) - kRoundToInteger) * 0x1p-149L;
    return tiny ? tinyRounded : static_cast<long double>(rounded);
}

}  // namespace tessarine

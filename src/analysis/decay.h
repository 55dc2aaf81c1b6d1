#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace tessarine {

// One bin's decay by the rules, at extended precision: gap := spectrum -
// shown and step := |gap / decayDelay|, each rounded to a 32-bit float; a
// rise (gap >= 0) is shown at once; a fall gives shown - step rounded to a
// double. A delay of 0 shows a fall at once as well. The result is floored
// at 0. The reference for DecayedValue, and its way out of the rare cases.
double DecayedValueExtended(double spectrum, double shown, float decayDelay);

namespace decay_detail {

struct SingleRounding {
    double value;
    bool unsure;
};

// Rounds the double x, itself the rounding of some exact value v, to the
// nearest 32-bit float. That is v's own rounding, at double or at extended
// precision alike, unless x lies exactly halfway between two floats: only
// then could v's discarded bits decide otherwise, and `unsure` says so (also
// for a result too large for a float, or NaN). Below 2^-126 the floats are
// the multiples of 2^-149; the rounding there is done on the double
// 2^149 * x, so that no subnormal float is made, which would cost a
// microcode assist per operation.
inline SingleRounding RoundToSingleGrid(double x) {
    if (std::fabs(x) < 0x1p-126) {
        // Adding and taking away 1.5 * 2^52 rounds to an integer, ties to even.
        const double units = x * 0x1p149;
        const double roundedUnits = (units + 0x1.8p52) - 0x1.8p52;
        return {roundedUnits * 0x1p-149, std::fabs(units - roundedUnits) == 0.5};
    }
    const float single = static_cast<float>(x);
    // Halfway between two floats: the 25th significant bit set, none below it.
    const bool halfway = (std::bit_cast<std::uint64_t>(x) & 0x1FFFFFFFu) == 0x10000000u;
    return {static_cast<double>(single), halfway || !std::isfinite(single)};
}

}  // namespace decay_detail

// The same results as DecayedValueExtended, computed in double precision,
// which is several times cheaper per bin. Double precision tells the same
// roundings apart except when an intermediate lands exactly halfway between
// two floats or a fall is not exact in a double; those rare bins take the
// extended computation.
inline double DecayedValue(double spectrum, double shown, float decayDelay) {
    using decay_detail::RoundToSingleGrid;
    const auto gap = RoundToSingleGrid(spectrum - shown);
    const auto step = RoundToSingleGrid(std::fabs(gap.value / decayDelay));
    const bool fall = gap.value < 0;
    const double fallen = shown - step.value;
    // What the subtraction lost (exact while the step is below the shown value).
    const double lost = (shown - fallen) - step.value;
    const bool fallInexact = fall && step.value < shown && lost != 0;
    if (gap.unsure || step.unsure || fallInexact) [[unlikely]] {
        return DecayedValueExtended(spectrum, shown, decayDelay);
    }
    // Rise or fall is a coin toss from bin to bin, so both are computed and one chosen.
    const double decayed = fall ? fallen : spectrum;
    // The rounded step can overshoot below 0.
    return decayed < 0 ? 0.0 : decayed;
}

}  // namespace tessarine

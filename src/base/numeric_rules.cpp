#include "base/numeric_rules.h"

#include "base/app_error.h"

#include <cmath>
#include <limits>

namespace tessarine {

namespace {

// 2^63 is exact in long double; every value strictly inside (-2^63 - 1, 2^63) fits.
constexpr long double kTwoPow63 = 9223372036854775808.0L;

std::int64_t ToInt64(long double integral) {
    if (!std::isfinite(integral) || integral >= kTwoPow63 || integral < -kTwoPow63) {
        throw InvalidFloatOperationError();
    }
    return static_cast<std::int64_t>(integral);
}

}  // namespace

std::int64_t RoundHalfEven(long double value) {
    // nearbyint rounds in the current mode, which is round-to-nearest-even.
    return ToInt64(std::nearbyint(value));
}

std::int64_t TruncTowardZero(long double value) { return ToInt64(std::trunc(value)); }

float NarrowToFloat(long double value) {
    const float narrowed = static_cast<float>(value);
    if (std::isinf(narrowed) && std::isfinite(value)) {
        throw FloatOverflowError();
    }
    return narrowed;
}

double NarrowToDouble(long double value) {
    const double narrowed = static_cast<double>(value);
    if (std::isinf(narrowed) && std::isfinite(value)) {
        throw FloatOverflowError();
    }
    return narrowed;
}

}  // namespace tessarine

/*
 * Implements the control-to-variable conversions declared in the header: each one rounds or
 * truncates, then keeps the low 32 or 16 bits.
 */
#include "window/setting_conversions.h"

#include <stdexcept>

#include "base/fixed_decimal.h"
#include "base/numeric_rules.h"
#include "lamp/lamp_time_unit.h"
#include "state/shared_state.h"

namespace tessarine {

std::int32_t BinOfBandEdge(double edgeHz) {
    return Low32(RoundHalfEven(static_cast<long double>(edgeHz) / static_cast<long double>(BinWidth)));
}

std::int32_t OverloadLevelOfPercent(double percent) {
    return Low32(RoundHalfEven(static_cast<long double>(percent) * 255.0L / 100.0L));
}

std::int32_t AxisLimitOf(double value) { return Low32(TruncTowardZero(value)); }

std::int32_t NearestInt32(double value) { return Low32(RoundHalfEven(value)); }

std::uint16_t NearestLow16(double value) { return Low16(RoundHalfEven(value)); }

double TimeStepSecondsShown(int position, const QLocale& locale) {
    // Formatting with one decimal and parsing back with the same locale makes the result the
    // shown, rounded number rather than the unrounded seconds.
    const auto shown = ParseFixedDecimal(FormatFixedDecimal(LampUnitsInSeconds(position), 1, 3, locale), locale);
    // The text was written a moment ago with the same separator.
    if (!shown) throw std::logic_error("time step text does not read back");
    return *shown;
}

}  // namespace tessarine

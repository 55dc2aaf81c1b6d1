#pragma once

#include "base/numeric_rules.h"

namespace tessarine {

// The lamp counts time in units of 255 ms: the time step, the Auto-mode
// delays and its own colour-change delay. A count of them in seconds:
// count * 255 / 1000 at extended precision, held as a 32-bit float.
inline float LampUnitsInSeconds(int count) { return NarrowToFloat(static_cast<long double>(count * 255) / 1000.0L); }

}  // namespace tessarine

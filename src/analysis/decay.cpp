#include "analysis/decay.h"

#include "analysis/stored_width.h"

namespace tessarine {

double DecayedValueExtended(double spectrum, double shown, float decayDelay) {
    const long double gap = RoundToSingle(static_cast<long double>(spectrum) - shown);
    const long double step = RoundToSingle(std::fabs(gap / decayDelay));
    // A delay of 0 has no step to take: the fall is shown at once, like a rise.
    if (gap >= 0 || decayDelay == 0.0f) {
        return spectrum;
    }
    const double decayed = StoreDouble(shown - step);
    // The rounded step can overshoot below 0.
    return decayed < 0 ? 0.0 : decayed;
}

}  // namespace tessarine

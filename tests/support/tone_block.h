#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "state/shared_state.h"

namespace tessarine {

// One block of a sine of the given frequency (Hz) at the capture's rate.
inline std::vector<std::int16_t> ToneBlock(double hz, double amplitude) {
    std::vector<std::int16_t> block(BlockLength);
    for (int k = 0; k < BlockLength; ++k) {
        block[static_cast<std::size_t>(k)] =
            static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * k / 22050)));
    }
    return block;
}

}  // namespace tessarine

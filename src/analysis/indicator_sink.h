#pragma once

#include "base/colors.h"
#include "state/shared_state.h"

#include <cstdint>

namespace tessarine {

// Where the channel stage shows its results; the window implements it.
class IndicatorSink {
public:
    virtual ~IndicatorSink() = default;

    // BarX's Position: the rounded output, 0..255 with the settings in range.
    // The bar keeps its value within its own limits.
    virtual void SetLevelBarPosition(Channel channel, std::int64_t position) = 0;
    // pnX's Color: clRed on overload, clLime otherwise.
    virtual void SetOverloadPanelColor(Channel channel, WinColor color) = 0;
};

}  // namespace tessarine

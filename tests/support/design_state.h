#pragma once

#include "state/shared_state.h"

namespace tessarine::testing {

// The shared state as the window's design values leave it when the message
// loop begins (analysis settings only).
inline SharedState DesignState() {
    SharedState s;
    s.NoiseR = s.NoiseY = s.NoiseG = s.NoiseB = 100;
    s.FreqMinR = 43, s.FreqMaxR = 129, s.FreqMinY = 150.5, s.FreqMaxY = 301;
    s.FreqMinG = 387, s.FreqMaxG = 1505, s.FreqMinB = 1548, s.FreqMaxB = 10320;
    s.BinMinR = 2, s.BinMaxR = 6, s.BinMinY = 7, s.BinMaxY = 14;
    s.BinMinG = 18, s.BinMaxG = 70, s.BinMinB = 72, s.BinMaxB = 479;
    s.GainR = 10, s.GainY = 20, s.GainG = 30, s.GainB = 40;
    s.Brightness = 200;
    s.DecayDelay = 3;
    s.Jitter = 1.5f;
    s.OverloadLevel = 230;
    s.WorkMode = 3;
    return s;
}

}  // namespace tessarine::testing

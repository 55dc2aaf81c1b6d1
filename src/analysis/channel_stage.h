#pragma once

#include "analysis/analysis_switches.h"
#include "analysis/indicator_sink.h"
#include "state/shared_state.h"

namespace tessarine {

// The second half of the block analysis, right after the spectrum stage: for
// each channel in the order R, Y, G, B its band value over SpectrumShown, the
// level (times gain/100), the output after the jitter dead band and the clamp
// to 255, the level bar and the overload panel. Allocates nothing.
void RunChannelStage(SharedState& state, const AnalysisSwitches& switches, IndicatorSink& indicators);

}  // namespace tessarine

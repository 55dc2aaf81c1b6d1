#pragma once

#include "analysis/analysis_switches.h"
#include "analysis/chart_sink.h"
#include "fft/real_fft.h"
#include "state/shared_state.h"

#include <cstdint>

namespace tessarine {

// The first half of the block analysis: the BlockLength samples through the
// transform into bins 0..512 of Spectrum (magnitudes scaled by Brightness/1e6,
// band noise cut) and SpectrumShown (after the decay when switched on), and
// SpectrumShown drawn in the chart as the chart type asks. Allocates nothing.
void RunSpectrumStage(SharedState& state, TRealFFT& fft, const std::int16_t* samples, const AnalysisSwitches& switches,
                      ChartSink& chart);

}  // namespace tessarine

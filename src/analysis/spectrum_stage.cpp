#include "analysis/spectrum_stage.h"

#include "analysis/decay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarine {

namespace {

// Sets the series' Active flags for the chart type, in the order the chart expects.
void ActivateSeries(ChartSink& chart, int chartType) {
    switch (chartType) {
    case ChartTypeBars:
        chart.SetActive(BarSeriesIndex, true);
        chart.SetActive(LineSeriesIndex, false);
        break;
    case ChartTypeLine:
        chart.SetActive(LineSeriesIndex, true);
        chart.SetActive(BarSeriesIndex, false);
        break;
    case ChartTypeBoth:
        chart.SetActive(LineSeriesIndex, true);
        chart.SetActive(BarSeriesIndex, true);
        break;
    default:
        break;
    }
}

void AddChartPoint(ChartSink& chart, int chartType, double x, double y) {
    switch (chartType) {
    case ChartTypeBars:
        chart.AddPoint(BarSeriesIndex, x, y);
        break;
    case ChartTypeLine:
        chart.AddPoint(LineSeriesIndex, x, y);
        break;
    case ChartTypeBoth:
        chart.AddPoint(BarSeriesIndex, x, y);
        chart.AddPoint(LineSeriesIndex, x, y);
        break;
    default:
        break;
    }
}

// The noise threshold of each bin: the highest threshold of the bands that
// hold it, so a bin in two bands is cut when it is below either; minus
// infinity for a bin in no band, which is never cut.
using CutTable = std::array<double, LastBin + 1>;

void FillCutTable(const SharedState& s, CutTable& cut) {
    cut.fill(-std::numeric_limits<double>::infinity());
    for (Channel channel : AllChannels) {
        const ChannelFields& f = FieldsOf(channel);
        const std::int32_t first = std::max<std::int32_t>(s.*f.BinMin, 0);
        const std::int32_t last = std::min<std::int32_t>(s.*f.BinMax, LastBin);
        const double threshold = s.*f.Noise;
        for (std::int32_t bin = first; bin <= last; ++bin) {
            // A NaN threshold cuts nothing, as no value is below it.
            double& current = cut[static_cast<std::size_t>(bin)];
            current = threshold > current ? threshold : current;
        }
    }
}

// value < threshold ? 0 : value, without a branch: near the threshold
// whether a bin is noise is a coin toss that would mispredict half the time.
inline double CutNoise(double value, double threshold) {
#if defined(__SSE2__)
    const __m128d v = _mm_set_sd(value);
    const __m128d keep = _mm_cmpnlt_sd(v, _mm_set_sd(threshold));  // all ones unless value < threshold
    return _mm_cvtsd_f64(_mm_and_pd(v, keep));
#else
    return value < threshold ? 0.0 : value;
#endif
}

}  // namespace

void RunSpectrumStage(SharedState& s, TRealFFT& fft, const std::int16_t* samples, const AnalysisSwitches& switches,
                      ChartSink& chart) {
    chart.ClearPoints(BarSeriesIndex);
    chart.ClearPoints(LineSeriesIndex);

    for (int k = 0; k < BlockLength; ++k) {
        s.FFTIn[static_cast<std::size_t>(k)] = samples[k];
    }
    fft.Transform(s.FFTOut.data(), s.FFTIn.data());

    // Two passes over the bins, each with one kind of arithmetic, so each
    // runs at full speed: the magnitudes at extended precision, then the
    // decay and the chart. Nothing in the first pass can raise.
    const long double brightnessFactor = static_cast<long double>(s.Brightness) / 1e6L;
    CutTable cut;
    FillCutTable(s, cut);
    for (int i = 0; i <= LastBin; ++i) {
        const auto bin = static_cast<std::size_t>(i);
        const long double re = s.FFTOut[bin];
        const long double im = (i >= 1 && i < LastBin) ? s.FFTOut[bin + LastBin] : 0.0f;
        // Neither narrowing can overflow: squares of 32-bit floats stay far
        // inside the double range, and so does any 32-bit brightness times them.
        const double magnitude = static_cast<double>(std::sqrt(re * re + im * im));
        const double scaled = static_cast<double>(brightnessFactor * magnitude);
        s.Spectrum[bin] = CutNoise(scaled, cut[bin]);
    }
    s.BinRe = s.FFTOut[LastBin];
    s.BinIm = 0.0;

    // A cut bin that has fallen as far as a 32-bit step can take it sits at
    // the least float, or at 0; what one more block does to it depends on the
    // delay alone, so it is worked out once. Most bins of a quiet band are there.
    constexpr double kLeastSingle = 0x1p-149;
    // Held in locals: the chart's calls could otherwise make the compiler read them anew for every bin.
    const bool decayOn = switches.DecayOn;
    const int chartType = switches.ChartType;
    const float decayDelay = s.DecayDelay;
    const double nextOfLeastSingle = DecayedValue(0.0, kLeastSingle, decayDelay);
    for (int i = 0; i <= LastBin; ++i) {
        const auto bin = static_cast<std::size_t>(i);
        double shown = s.Spectrum[bin];
        if (decayOn) {
            const double previous = s.SpectrumShown[bin];
            if (shown == 0 && previous == kLeastSingle) {
                shown = nextOfLeastSingle;
            } else if (shown != 0 || previous != 0) {
                shown = DecayedValue(shown, previous, decayDelay);
            }
        }
        shown = shown < 0 ? 0.0 : shown;
        s.SpectrumShown[bin] = shown;

        // Nothing changes the chart type during a block, so the flags are set once, before the first point.
        if (i == 0) {
            ActivateSeries(chart, chartType);
        }
        AddChartPoint(chart, chartType, static_cast<double>(i) * BinWidth, shown);
    }
}

}  // namespace tessarine

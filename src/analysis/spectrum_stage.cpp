#include "analysis/spectrum_stage.h"

#include "window/state/numeric_rules.h"

#include <cmath>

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

// A band bin below its band's threshold is noise; a bin in two bands is cut
// by either. Bins in no band pass untouched.
double NoiseCut(const SharedState& s, int bin, double value) {
    for (Channel channel : AllChannels) {
        const ChannelFields& f = FieldsOf(channel);
        if (bin >= s.*f.BinMin && bin <= s.*f.BinMax && value < s.*f.Noise) {
            value = 0;
        }
    }
    return value;
}

}  // namespace

double DecayedValue(double spectrum, double shown, float decayDelay) {
    const float gap = NarrowToFloat(static_cast<long double>(spectrum) - shown);
    // A delay of 0 has no step to take: the fall is shown at once, like a rise.
    if (gap >= 0 || decayDelay == 0.0f) {
        return spectrum;
    }
    const float step = NarrowToFloat(std::fabs(static_cast<long double>(gap) / decayDelay));
    const double decayed = NarrowToDouble(static_cast<long double>(shown) - step);
    // The rounded step can overshoot below 0.
    return decayed < 0 ? 0.0 : decayed;
}

void RunSpectrumStage(SharedState& s, TRealFFT& fft, const std::int16_t* samples,
                      const AnalysisSwitches& switches, ChartSink& chart) {
    chart.ClearPoints(BarSeriesIndex);
    chart.ClearPoints(LineSeriesIndex);

    for (int k = 0; k < BlockLength; ++k) {
        s.FFTIn[static_cast<std::size_t>(k)] = samples[k];
    }
    fft.Transform(s.FFTOut.data(), s.FFTIn.data());

    const long double brightnessFactor = static_cast<long double>(s.Brightness) / 1e6L;
    for (int i = 0; i <= LastBin; ++i) {
        const auto bin = static_cast<std::size_t>(i);
        s.BinRe = s.FFTOut[bin];
        s.BinIm = (i >= 1 && i < LastBin) ? s.FFTOut[bin + LastBin] : 0.0f;

        const long double re = s.BinRe;
        const long double im = s.BinIm;
        const double magnitude = NarrowToDouble(std::sqrt(re * re + im * im));
        s.Spectrum[bin] = NoiseCut(s, i, NarrowToDouble(brightnessFactor * magnitude));

        double shown = s.Spectrum[bin];
        if (switches.DecayOn) {
            shown = DecayedValue(s.Spectrum[bin], s.SpectrumShown[bin], s.DecayDelay);
        }
        s.SpectrumShown[bin] = shown < 0 ? 0.0 : shown;

        // Nothing changes the chart type during a block, so the flags are set once, before the first point.
        if (i == 0) {
            ActivateSeries(chart, switches.ChartType);
        }
        AddChartPoint(chart, switches.ChartType, static_cast<double>(i) * BinWidth, s.SpectrumShown[bin]);
    }
}

}  // namespace tessarine

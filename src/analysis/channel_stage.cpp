#include "analysis/channel_stage.h"

#include "analysis/stored_width.h"

#include <algorithm>

namespace tessarine {

namespace {

// The band's value over SpectrumShown: its maximum (never below 0) or its
// mean. An empty band gives 0. Bins outside the arrays read as 0, like the
// unused bins above 512, so no band can reach beyond the spectrum.
double BandValue(const SharedState& s, std::int32_t binMin, std::int32_t binMax, int kind) {
    if (binMax < binMin) {
        return 0.0;
    }
    const std::int32_t first = std::max<std::int32_t>(binMin, 0);
    const std::int32_t last = std::min<std::int32_t>(binMax, BlockLength - 1);
    const auto* shown = s.SpectrumShown.data();

    if (kind == BandValueMaximum) {
        double maximum = 0.0;
        for (std::int32_t b = first; b <= last; ++b) {
            if (shown[b] > maximum) {
                maximum = shown[b];
            }
        }
        return maximum;
    }
    double sum = 0.0;
    for (std::int32_t b = first; b <= last; ++b) {
        sum = StoreDouble(static_cast<long double>(sum) + shown[b]);
    }
    const std::int64_t count = static_cast<std::int64_t>(binMax) - binMin + 1;
    return StoreDouble(static_cast<long double>(sum) / count);
}

// The jitter dead band: the output follows the level only when it moved by
// at least Jitter, and a level below 1 switches the channel off.
double JitterOutput(double level, double previousOut, float jitter) {
    const double d = StoreDouble(static_cast<long double>(level) - previousOut);
    double out = previousOut;
    if ((d > 0 && d >= jitter) || (d < 0 && -d >= jitter)) {
        out = level;
    }
    if (level < 1.0) {
        out = 0.0;
    }
    return out;
}

}  // namespace

void RunChannelStage(SharedState& s, const AnalysisSwitches& switches, IndicatorSink& indicators) {
    for (Channel channel : AllChannels) {
        const ChannelFields& f = FieldsOf(channel);
        const double v = BandValue(s, s.*f.BinMin, s.*f.BinMax, switches.BandValueKind);
        const double level = StoreDouble(static_cast<long double>(s.*f.Gain) / 100.0L * v);
        s.*f.Level = level;

        double out = switches.JitterOn ? JitterOutput(level, s.*f.Out, s.Jitter) : level;
        if (out > 255.0) {
            out = 255.0;
        }
        s.*f.Out = out;

        indicators.SetLevelBarPosition(channel, RoundToInteger(out));
        // The level before the jitter dead band and the clamp: a clamped output can still show overload.
        indicators.SetOverloadPanelColor(channel, RoundToInteger(level) > s.OverloadLevel ? clRed : clLime);
    }
}

}  // namespace tessarine

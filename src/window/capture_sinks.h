#pragma once

#include <array>
#include <cstdint>

#include "analysis/chart_sink.h"
#include "analysis/indicator_sink.h"

namespace tessarine {

class ColorPanel;
class GradientProgressBar;
class SpectrumChart;

// The spectrum stage's points go to the window's chart; nothing is drawn
// until the chart's repaint is queued.
class SpectrumChartSink final : public ChartSink {
public:
    explicit SpectrumChartSink(SpectrumChart& chart) : chart_(chart) {}

    void ClearPoints(int series) override;
    void SetActive(int series, bool active) override;
    void AddPoint(int series, double x, double y) override;

private:
    SpectrumChart& chart_;
};

// The channel stage's results go to the level bars BarR..BarB and the
// overload panels pnR..pnB, in channel order.
class LevelIndicatorSink final : public IndicatorSink {
public:
    LevelIndicatorSink(const std::array<GradientProgressBar*, 4>& bars, const std::array<ColorPanel*, 4>& panels)
        : bars_(bars), panels_(panels) {}

    void SetLevelBarPosition(Channel channel, std::int64_t position) override;
    void SetOverloadPanelColor(Channel channel, WinColor color) override;

private:
    std::array<GradientProgressBar*, 4> bars_;
    std::array<ColorPanel*, 4> panels_;
};

}  // namespace tessarine

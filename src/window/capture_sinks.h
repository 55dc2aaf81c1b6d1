#pragma once

#include <cstdint>

#include "analysis/chart_sink.h"
#include "analysis/indicator_sink.h"

namespace Ui {
class TfrmMain;
}

namespace tessarine {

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

// The channel stage's results go to each channel's level bar (BarX) and
// overload panel (pnX). The form's controls must exist.
class LevelIndicatorSink final : public IndicatorSink {
public:
    explicit LevelIndicatorSink(Ui::TfrmMain& ui) : ui_(ui) {}

    void SetLevelBarPosition(Channel channel, std::int64_t position) override;
    void SetOverloadPanelColor(Channel channel, WinColor color) override;

private:
    Ui::TfrmMain& ui_;
};

}  // namespace tessarine

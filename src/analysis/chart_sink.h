#pragma once

namespace tessarine {

// The spectrum chart's series as the analysis reaches them, by index.
inline constexpr int BarSeriesIndex = 0;   // Series1, "BarSignal"
inline constexpr int LineSeriesIndex = 1;  // Series3, "LineSignal"

// Where the spectrum stage draws; the window implements it over its chart.
class ChartSink {
public:
    virtual ~ChartSink() = default;

    virtual void ClearPoints(int series) = 0;
    // An inactive series is not drawn.
    virtual void SetActive(int series, bool active) = 0;
    // One point with an empty label and no colour of its own: it is drawn in
    // the series' colour.
    virtual void AddPoint(int series, double x, double y) = 0;
};

}  // namespace tessarine

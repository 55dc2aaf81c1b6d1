/*
 * Test doubles for the chart and indicator sinks that record calls instead of drawing.
 * RecordingChart keeps the added points with their series and logs clears and active flags, but
 * leaves point additions out of its log. RecordingIndicators keeps the last bar position and panel
 * colour per channel and logs both kinds of call, so tests can check values and call order
 * together.
 */
#pragma once

#include "analysis/chart_sink.h"
#include "analysis/indicator_sink.h"

#include <array>
#include <string>
#include <vector>

namespace tessarine::testing {

struct ChartPoint {
    int series;
    double x;
    double y;
};

// Records every chart call; `calls` keeps the order of clears and flags.
class RecordingChart : public ChartSink {
public:
    std::vector<std::string> calls;
    std::vector<ChartPoint> points;  // in the order added, both series
    std::array<bool, 2> active{false, false};

    void ClearPoints(int series) override {
        calls.push_back("clear " + std::to_string(series));
        // Only the cleared series loses its points; the other series keeps its own.
        std::erase_if(points, [series](const ChartPoint& p) { return p.series == series; });
    }
    void SetActive(int series, bool value) override {
        calls.push_back("active " + std::to_string(series) + (value ? " on" : " off"));
        // at() throws for any series other than 0 or 1.
        active.at(static_cast<std::size_t>(series)) = value;
    }
    void AddPoint(int series, double x, double y) override { points.push_back({series, x, y}); }

    std::vector<ChartPoint> PointsOf(int series) const {
        std::vector<ChartPoint> result;
        for (const auto& p : points) {
            if (p.series == series) {
                result.push_back(p);
            }
        }
        return result;
    }
};

// Records the last value per channel and the order of the calls.
class RecordingIndicators : public IndicatorSink {
public:
    // -1 marks a channel whose bar was never set; panels start at colour 0.
    std::array<std::int64_t, 4> bars{-1, -1, -1, -1};
    std::array<WinColor, 4> panels{0, 0, 0, 0};
    std::vector<std::string> calls;

    void SetLevelBarPosition(Channel channel, std::int64_t position) override {
        bars[static_cast<std::size_t>(channel)] = position;
        calls.push_back("bar " + std::to_string(static_cast<int>(channel)));
    }
    void SetOverloadPanelColor(Channel channel, WinColor color) override {
        panels[static_cast<std::size_t>(channel)] = color;
        calls.push_back("panel " + std::to_string(static_cast<int>(channel)));
    }
};

}  // namespace tessarine::testing

#include "window/capture_sinks.h"

#include <algorithm>
#include <limits>

#include "platform/widgets/color_panel.h"
#include "platform/widgets/gradient_progress_bar.h"
#include "platform/widgets/spectrum_chart.h"
#include "window/channel_controls.h"

namespace tessarine {

void SpectrumChartSink::ClearPoints(int series) { chart_.clearSeries(series); }

void SpectrumChartSink::SetActive(int series, bool active) { chart_.setSeriesActive(series, active); }

void SpectrumChartSink::AddPoint(int series, double x, double y) { chart_.addPoint(series, x, y); }

void LevelIndicatorSink::SetLevelBarPosition(Channel channel, std::int64_t position) {
    // The bar keeps its position within its own limits; the clamp only keeps
    // a far-out value from wrapping on its way to an int.
    const std::int64_t fitted =
        std::clamp<std::int64_t>(position, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ControlsOf(ui_, channel).Bar->setPosition(static_cast<int>(fitted));
}

void LevelIndicatorSink::SetOverloadPanelColor(Channel channel, WinColor color) {
    ControlsOf(ui_, channel).pn->setColor(color);
}

}  // namespace tessarine

#pragma once

#include "analysis/analysis_switches.h"
#include "analysis/chart_sink.h"
#include "analysis/indicator_sink.h"

namespace tessarine {

// What the block cycle needs of the main window besides the shared state.
class CaptureWindow {
public:
    // cbZ, rgTip, rgUsred and cbDjitter as they are now; read once per block.
    virtual AnalysisSwitches ReadAnalysisSwitches() const = 0;
    virtual ChartSink& Chart() = 0;
    virtual IndicatorSink& Indicators() = 0;
    // Asks for one repaint of the chart from the event loop and returns at
    // once, so the buffer goes back to the input before anything is drawn.
    virtual void QueueChartRepaint() = 0;
    // One report to the lamp.
    virtual void SendUSB() = 0;

protected:
    ~CaptureWindow() = default;
};

}  // namespace tessarine

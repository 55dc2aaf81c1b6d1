#pragma once

#include "analysis/capture_window.h"
#include "window/capture_sinks.h"

namespace tessarine {

class TfrmMain;

// The main window as the block cycle sees it: the analysis switches read from
// their controls, the chart Ch2, the level bars and overload panels, the
// chart's queued repaint and the window's report to the lamp.
class MainCaptureWindow final : public CaptureWindow {
public:
    // The form's controls must exist already.
    explicit MainCaptureWindow(TfrmMain& frmMain);

    AnalysisSwitches ReadAnalysisSwitches() const override;
    ChartSink& Chart() override { return chart_; }
    IndicatorSink& Indicators() override { return indicators_; }
    void QueueChartRepaint() override;
    void SendUSB() override;

private:
    TfrmMain& frmMain_;
    SpectrumChartSink chart_;
    LevelIndicatorSink indicators_;
};

}  // namespace tessarine

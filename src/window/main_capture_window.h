#pragma once

#include "analysis/capture_window.h"
#include "window/capture_sinks.h"

namespace Ui {
class TfrmMain;
}

namespace tessarine {

class LampLink;

// The main window as the block cycle sees it: the analysis switches read from
// their controls, the chart Ch2, the level bars and overload panels, the
// chart's queued repaint, and the report that goes to the lamp link.
class MainCaptureWindow final : public CaptureWindow {
public:
    // The form's controls must exist already.
    MainCaptureWindow(Ui::TfrmMain& ui, LampLink& lamp);

    AnalysisSwitches ReadAnalysisSwitches() const override;
    ChartSink& Chart() override { return chart_; }
    IndicatorSink& Indicators() override { return indicators_; }
    void QueueChartRepaint() override;
    void SendUSB() override;

private:
    Ui::TfrmMain& ui_;
    LampLink& lamp_;
    SpectrumChartSink chart_;
    LevelIndicatorSink indicators_;
};

}  // namespace tessarine

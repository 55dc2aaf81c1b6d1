#include "window/main_capture_window.h"

#include "window/main_window.h"

namespace tessarine {

MainCaptureWindow::MainCaptureWindow(TfrmMain& frmMain)
    : frmMain_(frmMain),
      chart_(*frmMain.ui().Ch2),
      indicators_({frmMain.ui().BarR, frmMain.ui().BarY, frmMain.ui().BarG, frmMain.ui().BarB},
                  {frmMain.ui().pnR, frmMain.ui().pnY, frmMain.ui().pnG, frmMain.ui().pnB}) {}

AnalysisSwitches MainCaptureWindow::ReadAnalysisSwitches() const {
    const Ui::TfrmMain& ui = frmMain_.ui();
    AnalysisSwitches switches;
    switches.DecayOn = ui.cbZ->isChecked();
    switches.ChartType = ui.rgTip->itemIndex();
    switches.BandValueKind = ui.rgUsred->itemIndex();
    switches.DeadBandOn = ui.cbDjitter->isChecked();
    return switches;
}

void MainCaptureWindow::QueueChartRepaint() { frmMain_.ui().Ch2->queueReplot(); }

void MainCaptureWindow::SendUSB() { frmMain_.SendUSB(); }

}  // namespace tessarine

/*
 * Adapts the main window to the block cycle's CaptureWindow interface. The switches are read fresh
 * from their controls on each call, while the chart and indicator sinks are built once over the
 * same form.
 */
#include "window/main_capture_window.h"

#include "lamp/lamp_link.h"
#include "ui_main_window.h"

namespace tessarine {

MainCaptureWindow::MainCaptureWindow(Ui::TfrmMain& ui, LampLink& lamp)
    : ui_(ui), lamp_(lamp), chart_(*ui.Ch2), indicators_(ui) {}

AnalysisSwitches MainCaptureWindow::ReadAnalysisSwitches() const {
    AnalysisSwitches switches;
    switches.DecayOn = ui_.cbZ->isChecked();
    switches.ChartType = ui_.rgTip->itemIndex();
    switches.BandValueKind = ui_.rgUsred->itemIndex();
    switches.JitterOn = ui_.cbDjitter->isChecked();
    return switches;
}

void MainCaptureWindow::QueueChartRepaint() { ui_.Ch2->queueReplot(); }

void MainCaptureWindow::SendUSB() { lamp_.SendUSB(); }

}  // namespace tessarine

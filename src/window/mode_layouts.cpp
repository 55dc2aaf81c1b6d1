#include <QWidget>
#include <initializer_list>

#include "platform/widgets/win_color.h"
#include "window/analysis_controls.h"
#include "window/channel_controls.h"
#include "window/channel_settings.h"
#include "window/main_window.h"
#include "window/subrout.h"

namespace tessarine {
namespace {

// tbT, the time step's track bar, and its display.
constexpr TrackBarColors kTimeStepColors{clMaroon, 0x00FF80FF, clMaroon};

void SetTrackBarLook(ColorTrackBar* bar, DigitDisplay* display, const TrackBarColors& colors, bool enabled) {
    bar->setEnabled(enabled);
    bar->setColorFrom(colors.from);
    bar->setColorTo(colors.to);
    bar->setArrowColor(colors.arrow);
    display->setGradientFromColor(colors.from);
    display->setGradientToColor(colors.to);
}

void SetLevelTrackBarsLook(Ui::TfrmMain& ui, bool enabled) {
    for (Channel channel : AllChannels) {
        const ChannelControls controls = ControlsOf(ui, channel);
        SetTrackBarLook(controls.tb, controls.ed, controls.trackBar, enabled);
    }
}

void Enable(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) control->setEnabled(true);
}

void EnableInBlack(QWidget* group) {
    group->setEnabled(true);
    SetFontColor(group, clBlack);
}

void EnableSave(Ui::TfrmMain& ui) {
    ui.cmdSave->setEnabled(true);
    SetFontColor(ui.cmdSave, clYellow);
}

void CopyLevelTrackBars(TfrmMain& frmMain) {
    for (Channel channel : AllChannels) StoreLamp(frmMain.State(), channel, *ControlsOf(frmMain.ui(), channel).tb);
}

}  // namespace

// In the automatic mode the lamp drives the level bars, so they show colour
// but take no input; only the delay group is the user's.
void SetupAutoMode(TfrmMain& frmMain) {
    Ui::TfrmMain& ui = frmMain.ui();
    DisableAllControls(frmMain);
    ui.lblLamp->setEnabled(true);
    SetLevelTrackBarsLook(ui, /*enabled=*/false);
    EnableInBlack(ui.rgZad);
    Enable({ui.lblZad1, ui.lblZad2, ui.spMax, ui.spMin});
    SetFontColor(ui.gbZad, clBlack);
    SetFontColor(ui.lblZad, clBlack);
    EnableSave(ui);
    CopyLevelTrackBars(frmMain);
}

void SetupManualMode(TfrmMain& frmMain) {
    Ui::TfrmMain& ui = frmMain.ui();
    DisableAllControls(frmMain);
    ui.lblLamp->setEnabled(true);
    SetLevelTrackBarsLook(ui, /*enabled=*/true);
    EnableSave(ui);
    CopyLevelTrackBars(frmMain);
}

void SetupTimeMode(TfrmMain& frmMain) {
    Ui::TfrmMain& ui = frmMain.ui();
    DisableAllControls(frmMain);
    ui.lblLamp->setEnabled(true);
    SetTrackBarLook(ui.tbT, ui.edT, kTimeStepColors, /*enabled=*/true);
    frmMain.State().TimeStep = ui.tbT->position();
    EnableSave(ui);
}

// The look comes first; then the snapshot, which may throw on crossing axis
// limits and so leave the capture unstarted; then the capture.
void SetupCmuMode(TfrmMain& frmMain) {
    Ui::TfrmMain& ui = frmMain.ui();
    DisableAllControls(frmMain);
    SetAnalysisControlsEnabled(ui, true);
    EnableSave(ui);

    ReadControlSettings(frmMain);
    frmMain.State().CaptureOn = 1;
    frmMain.StartStopCapture();
}

}  // namespace tessarine

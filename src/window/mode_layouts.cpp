#include <QWidget>
#include <initializer_list>

#include "platform/widgets/win_color.h"
#include "window/analysis_controls.h"
#include "window/main_window.h"
#include "window/subrout.h"

namespace tessarine {
namespace {

// The gradient a channel's track bar and its digit display share.
struct ChannelColours {
    WinColor from;
    WinColor to;
    WinColor arrow;
};

constexpr ChannelColours kRed{clMaroon, clRed, clRed};
constexpr ChannelColours kYellow{0x00026A68, clYellow, clYellow};
constexpr ChannelColours kGreen{0x00036B05, clLime, clLime};
constexpr ChannelColours kBlue{clNavy, 0x00FED3A5, clNavy};
constexpr ChannelColours kTimeStep{clMaroon, 0x00FF80FF, clMaroon};

void ColourTrackBar(ColorTrackBar* bar, DigitDisplay* display, const ChannelColours& colours, bool enabled) {
    bar->setEnabled(enabled);
    bar->setColorFrom(colours.from);
    bar->setColorTo(colours.to);
    bar->setArrowColor(colours.arrow);
    display->setGradientFromColor(colours.from);
    display->setGradientToColor(colours.to);
}

void ColourLevelTrackBars(Ui::TfrmMain& ui, bool enabled) {
    ColourTrackBar(ui.tbR, ui.edR, kRed, enabled);
    ColourTrackBar(ui.tbY, ui.edY, kYellow, enabled);
    ColourTrackBar(ui.tbG, ui.edG, kGreen, enabled);
    ColourTrackBar(ui.tbB, ui.edB, kBlue, enabled);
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
    SharedState& state = frmMain.State();
    Ui::TfrmMain& ui = frmMain.ui();
    state.LampR = ui.tbR->position();
    state.LampY = ui.tbY->position();
    state.LampG = ui.tbG->position();
    state.LampB = ui.tbB->position();
}

}  // namespace

// In the automatic mode the lamp drives the level bars, so they show colour
// but take no input; only the delay group is the user's.
void SetupAutoMode(TfrmMain& frmMain) {
    Ui::TfrmMain& ui = frmMain.ui();
    DisableAllControls(frmMain);
    ui.lblLamp->setEnabled(true);
    ColourLevelTrackBars(ui, /*enabled=*/false);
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
    ColourLevelTrackBars(ui, /*enabled=*/true);
    EnableSave(ui);
    CopyLevelTrackBars(frmMain);
}

void SetupTimeMode(TfrmMain& frmMain) {
    Ui::TfrmMain& ui = frmMain.ui();
    DisableAllControls(frmMain);
    ui.lblLamp->setEnabled(true);
    ColourTrackBar(ui.tbT, ui.edT, kTimeStep, /*enabled=*/true);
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

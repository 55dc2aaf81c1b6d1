#include "platform/app/random_below.h"
#include "window/main_window.h"
#include "window/subrout.h"

namespace tessarine {
namespace {

// The automatic mode's random number spans 16 bits; the lamp takes its low byte.
constexpr int kAutoModeRandomRange = 65536;

// Closes a capture that is open, whatever the mode it was opened in. The mode
// is stored before this, so the block the close hands back is dropped.
void StopCapture(TfrmMain& frmMain) {
    if (frmMain.State().CaptureOn == 1) {
        frmMain.State().CaptureOn = 0;
        frmMain.StartStopCapture();
    }
}

}  // namespace

// One handler for the five mode buttons. Each comparison is made even after a
// match; a press of the button already down repeats its steps.
void TfrmMain::cmdAvtClick(QObject* Sender) {
    SharedState& state = State();
    if (Sender == ui().cmdOff) {
        state.WorkMode = ModeOff;
        StopCapture(*this);
        DisableAllControls(*this);
    }
    if (Sender == ui().cmdAvt) {
        state.WorkMode = ModeAuto;
        StopCapture(*this);
        SetupAutoMode(*this);
        state.RandomNumber = RandomBelow(kAutoModeRandomRange);
    }
    if (Sender == ui().cmdRuc) {
        state.WorkMode = ModeManual;
        StopCapture(*this);
        SetupManualMode(*this);
    }
    if (Sender == ui().cmdCmu) {
        // The layout takes the snapshot and opens the capture; a refused axis
        // limit throws out of it, and then no report follows.
        state.WorkMode = ModeCmu;
        SetupCmuMode(*this);
    }
    if (Sender == ui().cmdTime) {
        state.WorkMode = ModeTime;
        StopCapture(*this);
        SetupTimeMode(*this);
    }
    SendUSB();
}

}  // namespace tessarine

#include "window/main_window.h"
#include "window/subrout.h"

namespace tessarine {

// TODO(mode layouts): each begins with DisableAllControls, then enables and
// colours its own mode's controls.

void SetupAutoMode(TfrmMain& frmMain) { DisableAllControls(frmMain); }

void SetupManualMode(TfrmMain& frmMain) { DisableAllControls(frmMain); }

void SetupCmuMode(TfrmMain& frmMain) { DisableAllControls(frmMain); }

void SetupTimeMode(TfrmMain& frmMain) { DisableAllControls(frmMain); }

}  // namespace tessarine

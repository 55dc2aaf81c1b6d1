#pragma once

namespace tessarine {

class TfrmMain;

// The window module's procedures: control layouts and the settings snapshot.
// Each works on the one main window it is given, on the GUI thread.

// The off layout (work mode 0), also the first step of every mode layout:
// empties the chart and the level bars, disables and greys every setting
// control. Changes no value, no variable, no capture and sends nothing.
void DisableAllControls(TfrmMain& frmMain);

// The layouts of work modes 1 to 4; each begins with DisableAllControls.
void SetupAutoMode(TfrmMain& frmMain);
void SetupManualMode(TfrmMain& frmMain);
void SetupCmuMode(TfrmMain& frmMain);
void SetupTimeMode(TfrmMain& frmMain);

// Copies every setting control into the shared state and hands the axis
// limits to the chart.
void ReadControlSettings(TfrmMain& frmMain);

}  // namespace tessarine

#include "window/main_window.h"
#include "window/subrout.h"

namespace tessarine {

// TODO(settings snapshot): copy the setting controls into the shared state and
// hand the axis limits to the chart.
void ReadControlSettings(TfrmMain& /*frmMain*/) {}

}  // namespace tessarine

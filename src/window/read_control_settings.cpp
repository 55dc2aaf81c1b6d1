/*
 * Copies the main window's setting controls into the shared state as one snapshot, using the same
 * conversions the change handlers use. It first empties the spectrum and its shown copy. Then it
 * reads each channel's noise, hands every axis limit to the chart, reads the single controls, and
 * last reads each channel's band edges, gain, back level and lamp level.
 */
#include "base/numeric_rules.h"
#include "window/axis_limits.h"
#include "window/channel_settings.h"
#include "window/main_window.h"
#include "window/setting_conversions.h"
#include "window/subrout.h"

namespace tessarine {

// Step by step in a fixed order: an axis limit that the chart refuses throws
// out of here, and whatever came before it stays done.
void ReadControlSettings(TfrmMain& frmMain) {
    SharedState& state = frmMain.State();
    Ui::TfrmMain& ui = frmMain.ui();

    // Both spectra are emptied before any step that can throw, so a refused axis limit still
    // leaves them cleared.
    state.Spectrum.fill(0.0);
    state.SpectrumShown.fill(0.0);

    for (Channel channel : AllChannels) StoreNoise(state, channel, *ControlsOf(ui, channel).seNoise);

    // Any limit after the refused one is not applied, and neither is any control read below.
    for (const AxisLimitEdit& end : AxisLimitEdits(ui)) ApplyAxisLimit(state, end);

    state.Brightness = NarrowToFloat(ui.bAll->value());
    state.DecayDelay = NarrowToFloat(ui.seZ->value());
    state.OverloadLevel = OverloadLevelOfPercent(ui.tbPer->value());
    state.BackDelay = NearestLow16(ui.tbZadF->value());
    state.TimeStep = ui.tbT->position();
    state.DelayMax = NearestLow16(ui.spMax->value());
    state.DelayMin = NearestLow16(ui.spMin->value());
    state.Jitter = NarrowToFloat(ui.seDjitter->value());

    for (Channel channel : AllChannels) {
        const ChannelControls controls = ControlsOf(ui, channel);
        StoreBandMin(state, channel, *controls.seMin);
        StoreBandMax(state, channel, *controls.seMax);
        StoreGain(state, channel, *controls.b);
        StoreBack(state, channel, *controls.seF);
        StoreLamp(state, channel, *controls.tb);
    }
}

}  // namespace tessarine

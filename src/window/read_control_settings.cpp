#include <cstdint>

#include "base/numeric_rules.h"
#include "window/axis_limits.h"
#include "window/main_window.h"
#include "window/setting_conversions.h"
#include "window/subrout.h"

namespace tessarine {
namespace {

std::int32_t Nearest32(const SpinEdit* edit) { return NearestInt32(edit->value()); }

std::uint16_t Nearest16(const SpinEdit* edit) { return NearestLow16(edit->value()); }

// The bins come from the edges as stored, as in the band edits' handler.
void ReadBand(SharedState& state, Channel channel, const SpinEdit* low, const SpinEdit* high) {
    const ChannelFields& fields = FieldsOf(channel);
    state.*fields.FreqMin = low->value();
    state.*fields.FreqMax = high->value();
    state.*fields.BinMin = BinOfBandEdge(state.*fields.FreqMin);
    state.*fields.BinMax = BinOfBandEdge(state.*fields.FreqMax);
}

}  // namespace

// Step by step in a fixed order: an axis limit that the chart refuses throws
// out of here, and whatever came before it stays done.
void ReadControlSettings(TfrmMain& frmMain) {
    SharedState& state = frmMain.State();
    Ui::TfrmMain& ui = frmMain.ui();

    state.Spectrum.fill(0.0);
    state.SpectrumShown.fill(0.0);

    state.NoiseR = ui.seNoiseR->value();
    state.NoiseY = ui.seNoiseY->value();
    state.NoiseG = ui.seNoiseG->value();
    state.NoiseB = ui.seNoiseB->value();

    for (const AxisLimitEdit& end : AxisLimitEdits(ui)) ApplyAxisLimit(state, end);

    state.Brightness = NarrowToFloat(ui.bAll->value());
    state.DecayDelay = NarrowToFloat(ui.seZ->value());

    ReadBand(state, Channel::R, ui.seMinR, ui.seMaxR);
    ReadBand(state, Channel::Y, ui.seMinY, ui.seMaxY);
    ReadBand(state, Channel::G, ui.seMinG, ui.seMaxG);
    ReadBand(state, Channel::B, ui.seMinB, ui.seMaxB);

    state.GainR = NarrowToFloat(ui.bR->value());
    state.GainY = NarrowToFloat(ui.bY->value());
    state.GainG = NarrowToFloat(ui.bG->value());
    state.GainB = NarrowToFloat(ui.bB->value());

    state.OverloadLevel = OverloadLevelOfPercent(ui.tbPer->value());
    state.BackDelay = Nearest16(ui.tbZadF);

    state.BackR = Nearest32(ui.seFR);
    state.BackY = Nearest32(ui.seFY);
    state.BackG = Nearest32(ui.seFG);
    state.BackB = Nearest32(ui.seFB);

    state.TimeStep = ui.tbT->position();
    state.DelayMax = Nearest16(ui.spMax);
    state.DelayMin = Nearest16(ui.spMin);
    state.Jitter = NarrowToFloat(ui.seDjitter->value());

    state.LampR = ui.tbR->position();
    state.LampY = ui.tbY->position();
    state.LampG = ui.tbG->position();
    state.LampB = ui.tbB->position();
}

}  // namespace tessarine

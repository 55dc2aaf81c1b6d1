/*
 * Copies one channel's setting control into that channel's shared-state fields, which are reached
 * through FieldsOf member pointers. StoreSenderEdit lets one change handler serve all four
 * channels by finding which channel's edit sent the change.
 */
#include "window/channel_settings.h"

#include "base/numeric_rules.h"
#include "window/main_window.h"
#include "window/setting_conversions.h"

namespace tessarine {

void StoreNoise(SharedState& state, Channel channel, const SpinEdit& seNoise) {
    state.*FieldsOf(channel).Noise = seNoise.value();
}

void StoreGain(SharedState& state, Channel channel, const SpinEdit& b) {
    state.*FieldsOf(channel).Gain = NarrowToFloat(b.value());
}

void StoreBandMin(SharedState& state, Channel channel, const SpinEdit& seMin) {
    const ChannelFields& fields = FieldsOf(channel);
    state.*fields.FreqMin = seMin.value();
    // The bin is recomputed from the frequency just stored, so a band edge and its bin always
    // agree.
    state.*fields.BinMin = BinOfBandEdge(state.*fields.FreqMin);
}

void StoreBandMax(SharedState& state, Channel channel, const SpinEdit& seMax) {
    const ChannelFields& fields = FieldsOf(channel);
    state.*fields.FreqMax = seMax.value();
    state.*fields.BinMax = BinOfBandEdge(state.*fields.FreqMax);
}

void StoreBack(SharedState& state, Channel channel, const SpinEdit& seF) {
    state.*FieldsOf(channel).Back = NearestInt32(seF.value());
}

void StoreLamp(SharedState& state, Channel channel, const ColorTrackBar& tb) {
    state.*FieldsOf(channel).Lamp = tb.position();
}

void StoreSenderEdit(TfrmMain& frmMain, const QObject* Sender, SpinEdit* ChannelControls::*edit,
                     StoreChannelEdit store) {
    for (Channel channel : AllChannels) {
        // The member pointer picks the same kind of edit from each channel's row; for example,
        // &ChannelControls::seF gives seFR, seFY, seFG and seFB in turn.
        const SpinEdit* member = ControlsOf(frmMain.ui(), channel).*edit;
        if (Sender == member) store(frmMain.State(), channel, *member);
    }
}

}  // namespace tessarine

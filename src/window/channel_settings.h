#pragma once

#include "state/shared_state.h"
#include "window/channel_controls.h"

class QObject;

namespace tessarine {

class TfrmMain;

// How a channel's setting controls go into its variables. The change
// handlers and the settings snapshot store alike, so a variable never
// depends on which of them wrote it last.
using StoreChannelEdit = void (*)(SharedState& state, Channel channel, const SpinEdit& edit);

void StoreNoise(SharedState& state, Channel channel, const SpinEdit& seNoise);
void StoreGain(SharedState& state, Channel channel, const SpinEdit& b);
// The two edges of a band are not compared: an empty band is the user's choice.
void StoreBandMin(SharedState& state, Channel channel, const SpinEdit& seMin);
void StoreBandMax(SharedState& state, Channel channel, const SpinEdit& seMax);
void StoreBack(SharedState& state, Channel channel, const SpinEdit& seF);
void StoreLamp(SharedState& state, Channel channel, const ColorTrackBar& tb);

// The handler shared by the four edits of one kind: stores the one that is
// Sender. Every channel's edit is compared with Sender, even after a match.
void StoreSenderEdit(TfrmMain& frmMain, const QObject* Sender, SpinEdit* ChannelControls::*edit,
                     StoreChannelEdit store);

}  // namespace tessarine

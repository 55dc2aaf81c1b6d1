#pragma once

#include <compare>
#include <cstdint>

#include "state/shared_state.h"

namespace tessarine {

// The controls whose values a settings file holds, by their names in the window.
enum class RadioGroupId { rgTip, rgUsred };
enum class CheckBoxId { cbZ, cbDjitter };
// The spin edits of no channel.
enum class SpinEditId { seZ, tbZadF, bAll, tbPer, seDjitter, spMax, spMin };
// The spin edits that every channel has one of: with the channel's letter X
// they are seNoiseX, bX, seMinX, seMaxX and seFX.
enum class ChannelEdit { seNoise, b, seMin, seMax, seF };
struct ChannelEditId {
    ChannelEdit edit;
    Channel channel;
    auto operator<=>(const ChannelEditId&) const = default;
};
// The track bar of no channel.
enum class TrackBarId { tbT };
// tbX, the level track bar of channel X.
struct LevelTrackBarId {
    Channel channel;
    auto operator<=>(const LevelTrackBarId&) const = default;
};

// What saving and opening settings need from the main window. The window
// implements it over its controls; writing a control behaves as the control
// does for any code that sets it (clamping, rounding, running its change
// handler when its value changes), which is the window's business.
class SettingsWindow {
public:
    virtual ~SettingsWindow() = default;

    virtual std::int32_t ItemIndex(RadioGroupId group) const = 0;
    virtual bool Checked(CheckBoxId box) const = 0;
    virtual double Value(SpinEditId edit) const = 0;
    virtual double Value(ChannelEditId edit) const = 0;

    virtual void SetItemIndex(RadioGroupId group, std::int32_t index) = 0;
    virtual void SetChecked(CheckBoxId box, bool checked) = 0;
    virtual void SetValue(SpinEditId edit, double value) = 0;
    virtual void SetValue(ChannelEditId edit, double value) = 0;
    virtual void SetPosition(TrackBarId bar, std::int32_t position) = 0;
    virtual void SetPosition(LevelTrackBarId bar, std::int32_t position) = 0;

    // Puts the mode's button down without its click and applies the mode's
    // layout (for mode 3 with the settings snapshot and the capture start).
    // Called for modes 0..4 only. May raise (the mode-3 snapshot can).
    virtual void ApplyWorkMode(std::int32_t mode) = 0;
};

}  // namespace tessarine

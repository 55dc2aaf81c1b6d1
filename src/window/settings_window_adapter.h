#pragma once

#include "settings/settings_window.h"

class QCheckBox;

namespace tessarine {

class ColorTrackBar;
class RadioGroup;
class SpinEdit;
class TfrmMain;

// The main window's controls as the settings save and open see them. Every
// write goes through the control itself, so it clamps, rounds and runs the
// control's change handler exactly as any other code setting it would.
class SettingsWindowAdapter final : public SettingsWindow {
public:
    explicit SettingsWindowAdapter(TfrmMain& frmMain) : frmMain_(frmMain) {}

    std::int32_t ItemIndex(RadioGroupId group) const override;
    bool Checked(CheckBoxId box) const override;
    double Value(SpinEditId edit) const override;
    double Value(ChannelEditId edit) const override;

    void SetItemIndex(RadioGroupId group, std::int32_t index) override;
    void SetChecked(CheckBoxId box, bool checked) override;
    void SetValue(SpinEditId edit, double value) override;
    void SetValue(ChannelEditId edit, double value) override;
    void SetPosition(TrackBarId bar, std::int32_t position) override;
    void SetPosition(LevelTrackBarId bar, std::int32_t position) override;

    // The mode's button goes down without its click; then the mode's layout.
    void ApplyWorkMode(std::int32_t mode) override;

private:
    RadioGroup& Control(RadioGroupId group) const;
    QCheckBox& Control(CheckBoxId box) const;
    SpinEdit& Control(SpinEditId edit) const;
    SpinEdit& Control(ChannelEditId edit) const;
    ColorTrackBar& Control(TrackBarId bar) const;
    ColorTrackBar& Control(LevelTrackBarId bar) const;

    TfrmMain& frmMain_;
};

}  // namespace tessarine

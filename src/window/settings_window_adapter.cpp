/*
 * Maps the settings code's control identifiers onto the main window's widgets, and reads and
 * writes each value through the widget itself. Every getter and setter resolves its identifier
 * with one of the private Control overloads. Each overload switches over the identifier and falls
 * back to the group's first control for a value outside the named cases. ApplyWorkMode presses the
 * mode's button down and runs that mode's layout from the window module.
 */
#include "window/settings_window_adapter.h"

#include "window/channel_controls.h"
#include "window/main_window.h"
#include "window/subrout.h"

namespace tessarine {

std::int32_t SettingsWindowAdapter::ItemIndex(RadioGroupId group) const { return Control(group).itemIndex(); }

bool SettingsWindowAdapter::Checked(CheckBoxId box) const { return Control(box).isChecked(); }

double SettingsWindowAdapter::Value(SpinEditId edit) const { return Control(edit).value(); }

double SettingsWindowAdapter::Value(ChannelEditId edit) const { return Control(edit).value(); }

void SettingsWindowAdapter::SetItemIndex(RadioGroupId group, std::int32_t index) { Control(group).setItemIndex(index); }

void SettingsWindowAdapter::SetChecked(CheckBoxId box, bool checked) { Control(box).setChecked(checked); }

void SettingsWindowAdapter::SetValue(SpinEditId edit, double value) { Control(edit).setValue(value); }

void SettingsWindowAdapter::SetValue(ChannelEditId edit, double value) { Control(edit).setValue(value); }

void SettingsWindowAdapter::SetPosition(TrackBarId bar, std::int32_t position) { Control(bar).setPosition(position); }

void SettingsWindowAdapter::SetPosition(LevelTrackBarId bar, std::int32_t position) {
    Control(bar).setPosition(position);
}

// No StopCapture is called on this path, unlike in the button handler. An open capture therefore
// stays open when a settings file moves the mode away from ModeCmu.
void SettingsWindowAdapter::ApplyWorkMode(std::int32_t mode) {
    Ui::TfrmMain& ui = frmMain_.ui();
    switch (mode) {
    // The off mode gets only the off layout, which changes no value and enables nothing.
    case ModeOff:
        ui.cmdOff->setDown(true);
        DisableAllControls(frmMain_);
        break;
    case ModeAuto:
        ui.cmdAvt->setDown(true);
        SetupAutoMode(frmMain_);
        break;
    case ModeManual:
        ui.cmdRuc->setDown(true);
        SetupManualMode(frmMain_);
        break;
    // The colour-music layout takes the settings snapshot and starts the capture. An axis limit
    // refused there throws out of ApplyWorkMode after the button is already down.
    case ModeCmu:
        ui.cmdCmu->setDown(true);
        SetupCmuMode(frmMain_);
        break;
    case ModeTime:
        ui.cmdTime->setDown(true);
        SetupTimeMode(frmMain_);
        break;
    default:
        // No button and no layout belong to other modes.
        break;
    }
}

RadioGroup& SettingsWindowAdapter::Control(RadioGroupId group) const {
    Ui::TfrmMain& ui = frmMain_.ui();
    switch (group) {
    case RadioGroupId::rgTip:
        return *ui.rgTip;
    case RadioGroupId::rgUsred:
        return *ui.rgUsred;
    }
    // Only reached for a value outside the enum's named cases; returning the first control keeps
    // every path returning a reference.
    return *ui.rgTip;
}

QCheckBox& SettingsWindowAdapter::Control(CheckBoxId box) const {
    Ui::TfrmMain& ui = frmMain_.ui();
    switch (box) {
    case CheckBoxId::cbZ:
        return *ui.cbZ;
    case CheckBoxId::cbDjitter:
        return *ui.cbDjitter;
    }
    return *ui.cbZ;
}

SpinEdit& SettingsWindowAdapter::Control(SpinEditId edit) const {
    Ui::TfrmMain& ui = frmMain_.ui();
    switch (edit) {
    case SpinEditId::seZ:
        return *ui.seZ;
    case SpinEditId::tbZadF:
        return *ui.tbZadF;
    case SpinEditId::bAll:
        return *ui.bAll;
    case SpinEditId::tbPer:
        return *ui.tbPer;
    case SpinEditId::seDjitter:
        return *ui.seDjitter;
    case SpinEditId::spMax:
        return *ui.spMax;
    case SpinEditId::spMin:
        return *ui.spMin;
    }
    return *ui.seZ;
}

// The channel's own set of controls is looked up first, then the edit kind picks one of its five
// edits.
SpinEdit& SettingsWindowAdapter::Control(ChannelEditId edit) const {
    const ChannelControls controls = ControlsOf(frmMain_.ui(), edit.channel);
    switch (edit.edit) {
    case ChannelEdit::seNoise:
        return *controls.seNoise;
    case ChannelEdit::b:
        return *controls.b;
    case ChannelEdit::seMin:
        return *controls.seMin;
    case ChannelEdit::seMax:
        return *controls.seMax;
    case ChannelEdit::seF:
        return *controls.seF;
    }
    return *controls.seNoise;
}

// The window has a single such bar, so the identifier is not examined.
ColorTrackBar& SettingsWindowAdapter::Control(TrackBarId /*bar*/) const { return *frmMain_.ui().tbT; }

ColorTrackBar& SettingsWindowAdapter::Control(LevelTrackBarId bar) const {
    return *ControlsOf(frmMain_.ui(), bar.channel).tb;
}

}  // namespace tessarine

#include "window/settings_window_adapter.h"

#include "window/main_window.h"
#include "window/subrout.h"

namespace tessarine {

std::int32_t SettingsWindowAdapter::ItemIndex(RadioGroupId group) const { return Control(group).itemIndex(); }

bool SettingsWindowAdapter::Checked(CheckBoxId box) const { return Control(box).isChecked(); }

double SettingsWindowAdapter::Value(SpinEditId edit) const { return Control(edit).value(); }

void SettingsWindowAdapter::SetItemIndex(RadioGroupId group, std::int32_t index) { Control(group).setItemIndex(index); }

void SettingsWindowAdapter::SetChecked(CheckBoxId box, bool checked) { Control(box).setChecked(checked); }

void SettingsWindowAdapter::SetValue(SpinEditId edit, double value) { Control(edit).setValue(value); }

void SettingsWindowAdapter::SetPosition(TrackBarId bar, std::int32_t position) { Control(bar).setPosition(position); }

void SettingsWindowAdapter::ApplyWorkMode(std::int32_t mode) {
    Ui::TfrmMain& ui = frmMain_.ui();
    switch (mode) {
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
    case SpinEditId::seNoiseR:
        return *ui.seNoiseR;
    case SpinEditId::seNoiseY:
        return *ui.seNoiseY;
    case SpinEditId::seNoiseG:
        return *ui.seNoiseG;
    case SpinEditId::seNoiseB:
        return *ui.seNoiseB;
    case SpinEditId::bR:
        return *ui.bR;
    case SpinEditId::bY:
        return *ui.bY;
    case SpinEditId::bG:
        return *ui.bG;
    case SpinEditId::bB:
        return *ui.bB;
    case SpinEditId::seMinR:
        return *ui.seMinR;
    case SpinEditId::seMaxR:
        return *ui.seMaxR;
    case SpinEditId::seMinY:
        return *ui.seMinY;
    case SpinEditId::seMaxY:
        return *ui.seMaxY;
    case SpinEditId::seMinG:
        return *ui.seMinG;
    case SpinEditId::seMaxG:
        return *ui.seMaxG;
    case SpinEditId::seMinB:
        return *ui.seMinB;
    case SpinEditId::seMaxB:
        return *ui.seMaxB;
    case SpinEditId::tbZadF:
        return *ui.tbZadF;
    case SpinEditId::seFR:
        return *ui.seFR;
    case SpinEditId::seFY:
        return *ui.seFY;
    case SpinEditId::seFG:
        return *ui.seFG;
    case SpinEditId::seFB:
        return *ui.seFB;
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

ColorTrackBar& SettingsWindowAdapter::Control(TrackBarId bar) const {
    Ui::TfrmMain& ui = frmMain_.ui();
    switch (bar) {
    case TrackBarId::tbR:
        return *ui.tbR;
    case TrackBarId::tbY:
        return *ui.tbY;
    case TrackBarId::tbG:
        return *ui.tbG;
    case TrackBarId::tbB:
        return *ui.tbB;
    case TrackBarId::tbT:
        return *ui.tbT;
    }
    return *ui.tbT;
}

}  // namespace tessarine

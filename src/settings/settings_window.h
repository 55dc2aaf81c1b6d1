#pragma once

#include <cstdint>

namespace tessarine {

// The controls whose values a settings file holds, by their names in the window.
enum class RadioGroupId { rgTip, rgUsred };
enum class CheckBoxId { cbZ, cbDjitter };
enum class SpinEditId {
    seZ,
    seNoiseR,
    seNoiseY,
    seNoiseG,
    seNoiseB,
    bR,
    bY,
    bG,
    bB,
    seMinR,
    seMaxR,
    seMinY,
    seMaxY,
    seMinG,
    seMaxG,
    seMinB,
    seMaxB,
    tbZadF,
    seFR,
    seFY,
    seFG,
    seFB,
    bAll,
    tbPer,
    seDjitter,
    spMax,
    spMin,
};
enum class TrackBarId { tbR, tbY, tbG, tbB, tbT };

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

    virtual void SetItemIndex(RadioGroupId group, std::int32_t index) = 0;
    virtual void SetChecked(CheckBoxId box, bool checked) = 0;
    virtual void SetValue(SpinEditId edit, double value) = 0;
    virtual void SetPosition(TrackBarId bar, std::int32_t position) = 0;

    // Puts the mode's button down without its click and applies the mode's
    // layout (for mode 3 with the settings snapshot and the capture start).
    // Called for modes 0..4 only. May raise (the mode-3 snapshot can).
    virtual void ApplyWorkMode(std::int32_t mode) = 0;
};

}  // namespace tessarine

/*
 * Stands in for the settings window. Each control is held as a plain map entry, and each setter
 * records a text line in calls, so tests can check both the values and the order of calls.
 * onSetValue sees every edit's value before it is stored, and onApplyWorkMode sees each mode that
 * is applied. Getters use at(), so reading a control that has no entry throws std::out_of_range.
 */
#pragma once

#include "settings/setting_keys.h"
#include "settings/settings_window.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tessarine::testing {

// The window's controls as plain values, with a log of every call the open
// makes. tbPer keeps its value within 1..100 as the control does, so the
// overload level can be seen to come from the control.
class FakeSettingsWindow : public SettingsWindow {
public:
    // The preset entries exist so that these controls can be read before anything sets them.
    std::map<RadioGroupId, std::int32_t> itemIndex{{RadioGroupId::rgTip, 0}, {RadioGroupId::rgUsred, 0}};
    std::map<CheckBoxId, bool> checked{{CheckBoxId::cbZ, true}, {CheckBoxId::cbDjitter, false}};
    std::map<SpinEditId, double> values{{SpinEditId::bAll, 200.0}, {SpinEditId::tbPer, 90.0}};
    std::map<ChannelEditId, double> channelValues;
    std::map<TrackBarId, std::int32_t> positions;
    std::map<LevelTrackBarId, std::int32_t> levelPositions;
    // Both overloads of each setter log the same text, so the log shows values and order but not
    // which control was set.
    std::vector<std::string> calls;
    std::function<void(std::int32_t)> onApplyWorkMode;
    // Every edit's new value, as the settings file names the edit.
    std::function<void(const SettingControl&, double)> onSetValue;

    std::int32_t ItemIndex(RadioGroupId group) const override { return itemIndex.at(group); }
    bool Checked(CheckBoxId box) const override { return checked.at(box); }
    double Value(SpinEditId edit) const override { return values.at(edit); }
    double Value(ChannelEditId edit) const override { return channelValues.at(edit); }

    void SetItemIndex(RadioGroupId group, std::int32_t index) override {
        calls.push_back("ItemIndex " + std::to_string(index));
        itemIndex[group] = index;
    }
    void SetChecked(CheckBoxId box, bool value) override {
        calls.push_back(std::string("Checked ") + (value ? "1" : "0"));
        checked[box] = value;
    }
    void SetValue(SpinEditId edit, double value) override {
        // std::to_string prints six decimals, so 90.5 is logged as "Value 90.500000".
        calls.push_back("Value " + std::to_string(value));
        if (onSetValue) onSetValue(edit, value);
        // The clamp runs after onSetValue, so the hook sees the unclamped value; for example 0.5
        // is stored as 1 and 250 as 100.
        if (edit == SpinEditId::tbPer) value = value < 1 ? 1 : value > 100 ? 100 : value;
        values[edit] = value;
    }
    void SetValue(ChannelEditId edit, double value) override {
        calls.push_back("Value " + std::to_string(value));
        if (onSetValue) onSetValue(edit, value);
        channelValues[edit] = value;
    }
    void SetPosition(TrackBarId bar, std::int32_t position) override {
        calls.push_back("Position " + std::to_string(position));
        positions[bar] = position;
    }
    void SetPosition(LevelTrackBarId bar, std::int32_t position) override {
        calls.push_back("Position " + std::to_string(position));
        levelPositions[bar] = position;
    }
    // Only logs the mode and passes it to the hook; no mode is stored.
    void ApplyWorkMode(std::int32_t mode) override {
        calls.push_back("Mode " + std::to_string(mode));
        if (onApplyWorkMode) onApplyWorkMode(mode);
    }
};

}  // namespace tessarine::testing

/*
 * Opens a settings file by reading each key of SettingKeys in table order and applying it at once,
 * before the next key is read. Read gives a value typed by the row; Store writes it into the
 * member at that member's width and returns the value as stored. SetControl then shows that stored
 * value in the row's edit or track bar. Apply chooses among the four openedInto paths, and the
 * overload row reverses the usual order: the control is set first and the member is derived from
 * it.
 */
#include "settings/settings_open.h"

#include "base/numeric_rules.h"
#include "settings/overloaded.h"
#include "settings/setting_keys.h"

namespace tessarine {

namespace {

// A value read from the file, before it meets its variable.
using ReadValue = std::variant<std::int32_t, bool, double>;

// The row default is the fallback. Integer defaults are truncated to int32, and a boolean default
// is true when it is nonzero.
ReadValue Read(IniFile& file, const SettingKey& key) {
    switch (key.type) {
    case SettingType::Integer:
        return file.ReadInteger(key.section, key.name, static_cast<std::int32_t>(key.defaultValue));
    case SettingType::Boolean:
        return file.ReadBool(key.section, key.name, key.defaultValue != 0);
    case SettingType::Float:
        return file.ReadFloat(key.section, key.name, key.defaultValue);
    }
    // Reached only when type holds none of the three enumerators.
    return std::int32_t{0};
}

// std::get throws std::bad_variant_access on a mismatch. Integer rows therefore go with int32 or
// uint16 members and Float rows with float or double members, as the table pairs them.
std::int32_t AsInteger(const ReadValue& value) { return std::get<std::int32_t>(value); }
double AsFloat(const ReadValue& value) { return std::get<double>(value); }

// Stores the value at the variable's width and returns the variable as stored.
double Store(SharedState& state, const StateVariable& variable, const ReadValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [&](std::int32_t SharedState::*field) {
                              state.*field = AsInteger(value);
                              // Returns the value after the assignment, so the control shows what
                              // the member really holds.
                              return static_cast<double>(state.*field);
                          },
                          [&](std::uint16_t SharedState::*field) {
                              state.*field = Low16(AsInteger(value));
                              return static_cast<double>(state.*field);
                          },
                          [&](float SharedState::*field) {
                              state.*field = NarrowToFloat(AsFloat(value));
                              return static_cast<double>(state.*field);
                          },
                          [&](double SharedState::*field) {
                              state.*field = AsFloat(value);
                              return state.*field;
                          },
                      },
                      variable);
}

// Edits and track bars take the stored value, while radio groups and check boxes take the read
// value itself. Track-bar positions truncate toward zero.
void SetControl(SettingsWindow& window, const SettingControl& control, const ReadValue& value, double stored) {
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&](RadioGroupId group) { window.SetItemIndex(group, AsInteger(value)); },
                   [&](CheckBoxId box) { window.SetChecked(box, std::get<bool>(value)); },
                   [&](SpinEditId edit) { window.SetValue(edit, stored); },
                   [&](ChannelEditId edit) { window.SetValue(edit, stored); },
                   [&](TrackBarId bar) { window.SetPosition(bar, static_cast<std::int32_t>(stored)); },
                   [&](LevelTrackBarId bar) { window.SetPosition(bar, static_cast<std::int32_t>(stored)); },
               },
               control);
}

void Apply(const SettingKey& key, const ReadValue& value, SharedState& state, SettingsWindow& window) {
    switch (key.openedInto) {
    case OpenedInto::WorkModeAndLayout: {
        // All 32 bits are kept; only the five modes have a button and a layout.
        Store(state, key.variable, value);
        const std::int32_t mode = AsInteger(value);
        // A value outside 0..4 still reaches WorkMode, but the window's button and layout stay as
        // they were.
        if (mode >= ModeOff && mode <= ModeTime) {
            window.ApplyWorkMode(mode);
        }
        break;
    }
    case OpenedInto::Control:
        // stored is unused here, because control-only rows hold only radio groups and check boxes.
        SetControl(window, key.control, value, 0.0);
        break;
    case OpenedInto::VariableThenControl:
        // Store runs as an argument, so the member is set before the control's change handler can
        // run.
        SetControl(window, key.control, value, Store(state, key.variable, value));
        break;
    case OpenedInto::ControlThenOverloadLevel: {
        // Throws std::bad_variant_access unless the row's control is a spin edit.
        const SpinEditId edit = std::get<SpinEditId>(key.control);
        window.SetValue(edit, AsInteger(value));
        // The percentage the control shows, on the 0..255 scale.
        const long double percent = window.Value(edit);
        // An int32 is passed, so the int32 member OverloadLevel takes it unchanged.
        Store(state, key.variable, Low32(RoundHalfEven(percent * 255 / 100)));
        break;
    }
    }
}

}  // namespace

// If a key throws, the keys before it stay applied and the keys after it are not read.
void OpenSettings(IniFile& file, SharedState& state, SettingsWindow& window) {
    for (const SettingKey& key : SettingKeys) {
        Apply(key, Read(file, key), state, window);
    }
}

void OpenSettingsFile(const std::filesystem::path& path, SharedState& state, SettingsWindow& window) {
    IniFile file(path);
    OpenSettings(file, state, window);
    file.Release();
}

}  // namespace tessarine

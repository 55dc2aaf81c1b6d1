#pragma once

#include "settings/settings_window.h"
#include "state/shared_state.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

namespace tessarine {

inline constexpr std::string_view SectionCommon = "COMMON";
inline constexpr std::string_view SectionCmu = "CMU";
inline constexpr std::string_view SectionLamp = "LAMP";

enum class SettingType { Integer, Boolean, Float };

// A shared-state variable at its own width.
using StateVariable = std::variant<std::monostate, std::int32_t SharedState::*, std::uint16_t SharedState::*,
                                   float SharedState::*, double SharedState::*>;
using SettingControl =
    std::variant<std::monostate, RadioGroupId, CheckBoxId, SpinEditId, ChannelEditId, TrackBarId, LevelTrackBarId>;

// Where a saved value comes from.
enum class SavedFrom { Variable, Control };

// How an opened value is applied.
enum class OpenedInto {
    WorkModeAndLayout,         // the variable, then the mode's button and layout
    Control,                   // the control alone
    VariableThenControl,       // the variable at its width, then the control from it
    ControlThenOverloadLevel,  // the control, then the variable from the control's value
};

struct SettingKey {
    std::string_view section;
    std::string_view name;  // UTF-8; written to the file in Windows-1251
    SettingType type;
    double defaultValue;  // whole for integers, 1 or 0 for booleans
    StateVariable variable;
    SettingControl control;
    SavedFrom savedFrom;
    OpenedInto openedInto;
};

// The keys of a settings file, in the order they are written and read.
extern const std::array<SettingKey, 37> SettingKeys;

}  // namespace tessarine

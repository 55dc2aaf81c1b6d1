/*
 * Saves settings by erasing the three sections and then writing each key of SettingKeys in table
 * order. Each row is written either from its shared-state member or from its control, as savedFrom
 * says. WriteVariable writes at the member's type, and WriteControl writes what the control shows.
 * Integer-typed edits are rounded first.
 */
#include "settings/settings_save.h"

#include "base/numeric_rules.h"
#include "settings/overloaded.h"
#include "settings/setting_keys.h"

namespace tessarine {

namespace {

// uint16 members go out through WriteInteger, and float members are widened to double before
// WriteFloat.
void WriteVariable(IniFile& file, const SettingKey& key, const SharedState& state) {
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&](std::int32_t SharedState::*field) { file.WriteInteger(key.section, key.name, state.*field); },
                   [&](std::uint16_t SharedState::*field) { file.WriteInteger(key.section, key.name, state.*field); },
                   [&](float SharedState::*field) {
                       file.WriteFloat(key.section, key.name, static_cast<double>(state.*field));
                   },
                   [&](double SharedState::*field) { file.WriteFloat(key.section, key.name, state.*field); },
               },
               key.variable);
}

void WriteEditValue(IniFile& file, const SettingKey& key, double value) {
    if (key.type == SettingType::Integer) {
        // Spin edits hold doubles, so Integer rows are rounded half to even and passed through
        // Low32. For example, 2.5 writes 2.
        file.WriteInteger(key.section, key.name, Low32(RoundHalfEven(value)));
    } else {
        file.WriteFloat(key.section, key.name, value);
    }
}

void WriteControl(IniFile& file, const SettingKey& key, const SettingsWindow& window) {
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&](RadioGroupId group) { file.WriteInteger(key.section, key.name, window.ItemIndex(group)); },
                   [&](CheckBoxId box) { file.WriteBool(key.section, key.name, window.Checked(box)); },
                   [&](SpinEditId edit) { WriteEditValue(file, key, window.Value(edit)); },
                   [&](ChannelEditId edit) { WriteEditValue(file, key, window.Value(edit)); },
                   [](TrackBarId) {},
                   [](LevelTrackBarId) {},
               },
               key.control);
}

}  // namespace

void SaveSettings(IniFile& file, const SharedState& state, const SettingsWindow& window) {
    // Erasing first removes keys that the table no longer writes, so these sections end up holding
    // only the table's keys.
    file.EraseSection(SectionCommon);
    file.EraseSection(SectionCmu);
    file.EraseSection(SectionLamp);
    for (const SettingKey& key : SettingKeys) {
        if (key.savedFrom == SavedFrom::Variable) {
            WriteVariable(file, key, state);
        } else {
            WriteControl(file, key, window);
        }
    }
}

void SaveSettingsFile(const std::filesystem::path& path, const SharedState& state, const SettingsWindow& window) {
    IniFile file(path);
    SaveSettings(file, state, window);
    file.Release();
}

}  // namespace tessarine

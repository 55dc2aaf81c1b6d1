#pragma once

#include "platform/ini/ini_file.h"
#include "settings/settings_window.h"
#include "state/shared_state.h"

#include <filesystem>

namespace tessarine {

// Stores the work mode and has the window apply it (modes 0..4 only), then
// for the other keys of SettingKeys in their order reads the value (its
// default when missing or unparsable) and applies it: the variable at its
// width first, then the control from the variable; tbPer first and then
// OverloadLevel from the value tbPer shows.
// An error (the mode-3 layout's, a float too large for its variable) ends the
// open where it arises; what was applied before it stays.
void OpenSettings(IniFile& file, SharedState& state, SettingsWindow& window);

// Binds the file and opens it. A path that cannot be a settings file raises
// NotSettingsFileError before anything is applied; a missing file applies
// every default.
void OpenSettingsFile(const std::filesystem::path& path, SharedState& state, SettingsWindow& window);

}  // namespace tessarine

#pragma once

#include "platform/ini/ini_file.h"
#include "settings/settings_window.h"
#include "state/shared_state.h"

#include <filesystem>

namespace tessarine {

// Erases the sections COMMON, CMU and LAMP, in this order, and writes every
// key of SettingKeys in its order from the shared state and the six controls
// that no variable mirrors. Sections of other names stay as they were.
// Changes nothing in the state or the window.
void SaveSettings(IniFile& file, const SharedState& state, const SettingsWindow& window);

// Binds the file, saves and releases it. A refused write raises IniWriteError,
// another program's save of the file FileBeingSavedError; either leaves an
// existing file as it was.
void SaveSettingsFile(const std::filesystem::path& path, const SharedState& state, const SettingsWindow& window);

}  // namespace tessarine

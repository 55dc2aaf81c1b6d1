#include <QFile>
#include <filesystem>

#include "settings/settings_open.h"
#include "settings/settings_save.h"
#include "window/main_window.h"
#include "window/settings_window_adapter.h"

namespace tessarine {
namespace {

std::filesystem::path FileSystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// Errors of the file (a refused write) are left to the application's error box.
void TfrmMain::cmdSaveClick(QObject* /*Sender*/) {
    const QString path = SaveDialog.Choose(SettingsDialogsFolder(), settingsFileChooser_);
    if (path.isEmpty()) return;
    const SettingsWindowAdapter controls(*this);
    SaveSettingsFile(FileSystemPath(path), State(), controls);
}

// Errors on the way (the mode-3 snapshot's axis limits, a float too large for
// its variable, a path that is no settings file) end the open where they arise
// and go to the application's error box; what was applied before stays.
void TfrmMain::cmdOpenClick(QObject* /*Sender*/) {
    const QString path = OpenDialog.Choose(SettingsDialogsFolder(), settingsFileChooser_);
    if (path.isEmpty()) return;
    SettingsWindowAdapter controls(*this);
    OpenSettingsFile(FileSystemPath(path), State(), controls);
}

}  // namespace tessarine

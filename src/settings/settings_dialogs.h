#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

namespace tessarine {

// What the save and open dialogs of the settings show, for the window that
// owns them (QFileDialog): the filters in the "caption|pattern|..." form the
// program's dialogs use, and the default extension of the save dialog.
inline constexpr std::string_view SaveDialogFilter = "Файлы настроек (*.ini)|*.ini|Все файлы (*.*)|*.*";
inline constexpr std::string_view OpenDialogFilter = "Файлы настроек (*.ini)|*.ini|Все файлы (.*.)|*.*";
inline constexpr std::string_view SaveDialogDefaultExt = "ini";

// The folder "Setup" beside the program; the program does not create it.
QString SetupFolder(const QString& programFolder);

// Qt name filters ("caption (patterns)") for a "caption|pattern|..." filter.
// Qt takes the patterns from the parentheses at the end of each filter, so a
// caption's own parenthesised part is replaced by the real patterns; "*.*"
// means every file, as it does on Windows, which on Linux is "*" (names
// without a dot included).
QStringList QtNameFilters(std::string_view filter);

}  // namespace tessarine

/*
 * Checks that a filter string of the form description|pattern;pattern becomes a Qt name filter
 * with its patterns space-joined in parentheses. Also checks that the setup folder is Setup beside
 * the program, with or without a trailing slash.
 */
#include "settings/settings_dialogs.h"

#include <gtest/gtest.h>

namespace tessarine {
namespace {

TEST(SettingsDialogsTest, FiltersBecomeQtNameFiltersThatMatchEveryFile) {
    EXPECT_EQ(QtNameFilters(SaveDialogFilter), (QStringList{"Файлы настроек (*.ini)", "Все файлы (*)"}));
    EXPECT_EQ(QtNameFilters(OpenDialogFilter), (QStringList{"Файлы настроек (*.ini)", "Все файлы (*)"}));
    EXPECT_EQ(QtNameFilters("Text|*.txt;*.log"), (QStringList{"Text (*.txt *.log)"}));
}

TEST(SettingsDialogsTest, SetupFolderIsBesideTheProgram) {
    EXPECT_EQ(SetupFolder("/opt/tessarine"), "/opt/tessarine/Setup");
    EXPECT_EQ(SetupFolder("/opt/tessarine/"), "/opt/tessarine/Setup");
}

}  // namespace
}  // namespace tessarine

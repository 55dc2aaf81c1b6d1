#pragma once

#include <QFileDialog>
#include <QString>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini/cp1251.h"
#include "platform/ini/test_files.h"
#include "settings/setting_keys.h"
#include "window/channel_controls.h"
#include "window/program_input_fixture.h"
#include "window/settings_window_adapter.h"

namespace tessarine {

// The shown window, with a sound input of the test's, whose settings dialogs
// the test answers: the next choice is given before the click, and every
// dialog shown is recorded.
class SettingsFilesTest : public ProgramWindowTest {
protected:
    void SetUp() override {
        ProgramWindowTest::SetUp();
        frmMain().SetSettingsFileChooser([this](QFileDialog& dialog) {
            shown_.push_back(&dialog);
            return next_;
        });
    }

    // A click on "Сохранить" or "Открыть" with this answer in its dialog;
    // an empty path cancels.
    void Save(const std::filesystem::path& path) { Answer(ui().cmdSave, path); }
    void Open(const std::filesystem::path& path) { Answer(ui().cmdOpen, path); }

    // Opens a file that holds this text (UTF-8, stored in Windows-1251).
    void OpenText(std::string_view text) {
        const auto path = folder_ / "opened.ini";
        testing::WriteBytes(path, Utf8ToCp1251(text));
        Open(path);
    }

    const std::vector<QFileDialog*>& shownDialogs() const { return shown_; }
    const testing::TempFolder& folder() const { return folder_; }

    // Every key's variable and control, by the key's name, as the window holds them.
    std::map<std::string, double> Settings() {
        std::map<std::string, double> settings;
        const SettingsWindowAdapter controls(frmMain());
        for (const SettingKey& key : SettingKeys) {
            const std::string name(key.name);
            if (HasVariable(key)) settings[name + " (variable)"] = VariableValue(key.variable);
            if (key.control.index() != 0) settings[name + " (control)"] = ControlValue(controls, key.control);
        }
        return settings;
    }

    // Reports every entry that differs, by name.
    static void ExpectSameSettings(const std::map<std::string, double>& actual,
                                   const std::map<std::string, double>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (const auto& [name, value] : expected) EXPECT_EQ(actual.at(name), value) << name;
    }

private:
    void Answer(QWidget* button, const std::filesystem::path& path) {
        next_ = QString::fromStdString(path.string());
        Click(button);
    }

    static bool HasVariable(const SettingKey& key) { return key.variable.index() != 0; }

    double VariableValue(const StateVariable& variable) {
        return std::visit(
            [this](auto field) -> double {
                if constexpr (std::is_same_v<decltype(field), std::monostate>) {
                    return 0;
                } else {
                    return static_cast<double>(frmMain().State().*field);
                }
            },
            variable);
    }

    double ControlValue(const SettingsWindowAdapter& controls, const SettingControl& control) {
        return std::visit(
            [&](auto id) -> double {
                using Id = decltype(id);
                if constexpr (std::is_same_v<Id, RadioGroupId>) return controls.ItemIndex(id);
                if constexpr (std::is_same_v<Id, CheckBoxId>) return controls.Checked(id);
                if constexpr (std::is_same_v<Id, SpinEditId> || std::is_same_v<Id, ChannelEditId>) {
                    return controls.Value(id);
                }
                if constexpr (std::is_same_v<Id, TrackBarId>) return ui().tbT->position();
                if constexpr (std::is_same_v<Id, LevelTrackBarId>) return ControlsOf(ui(), id.channel).tb->position();
                return 0;
            },
            control);
    }

    testing::ScopedLocale locale_{testing::PointLocale()};
    testing::TempFolder folder_;
    QString next_;
    std::vector<QFileDialog*> shown_;
};

}  // namespace tessarine

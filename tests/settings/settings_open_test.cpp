/*
 * Tests opening a settings file. OpenSettingsFile reads Windows-1251 text, sets each SharedState
 * variable and writes the matching control of a fake window, whose calls list records the writes
 * in order. Keys that are missing or unreadable take their defaults, and the first call presses a
 * mode button only for one of five modes. A float too large for its variable, or a failing layout,
 * ends the open with the earlier keys applied; a file that is not a settings file is refused
 * before anything changes. A save then open restores every saved value under both decimal
 * separators.
 */
#include "settings/settings_open.h"

#include "base/numeric_rules.h"
#include "platform/ini/cp1251.h"
#include "platform/ini/ini_errors.h"
#include "platform/ini/test_files.h"
#include "platform/ini/value_text.h"
#include "settings/fake_settings_window.h"
#include "settings/setting_keys.h"
#include "settings/settings_save.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessarine {
namespace {

using testing::WriteBytes;

// The value of a key's variable as a number, for comparisons across widths.
double VariableValue(const SharedState& state, const StateVariable& variable) {
    // Returns NaN for a key with no variable. NaN never compares equal, so such a key cannot pass
    // a comparison by accident.
    return std::visit(
        [&](auto field) -> double {
            if constexpr (std::is_same_v<decltype(field), std::monostate>) {
                return std::nan("");
            } else {
                return static_cast<double>(state.*field);
            }
        },
        variable);
}

class SettingsOpenTest : public ::testing::Test {
protected:
    // Opens a file holding the given text (UTF-8, stored in Windows-1251).
    void Open(std::string_view text) {
        const auto path = folder_ / "open.ini";
        WriteBytes(path, Utf8ToCp1251(text));
        OpenSettingsFile(path, state_, window_);
    }

    // Every test reads and writes numbers with the point separator unless it installs another
    // locale.
    testing::ScopedLocale locale_{testing::PointLocale()};
    testing::TempFolder folder_;
    SharedState state_;
    testing::FakeSettingsWindow window_;
};

TEST_F(SettingsOpenTest, AMissingFileAppliesEveryDefault) {
    OpenSettingsFile(folder_ / "absent.ini", state_, window_);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "absent.ini"));
    // With mode 0, its button press is the first of 37 calls. The mode tests below show a mode
    // without a button gives 36.
    EXPECT_EQ(window_.calls.front(), "Mode 0");
    EXPECT_EQ(window_.calls.size(), 37u);
    for (const SettingKey& key : SettingKeys) {
        // Keys opened into their variable must hold exactly their default value.
        if (key.openedInto == OpenedInto::VariableThenControl || key.openedInto == OpenedInto::WorkModeAndLayout) {
            EXPECT_EQ(VariableValue(state_, key.variable), key.defaultValue) << key.name;
        }
    }
    EXPECT_TRUE(window_.checked[CheckBoxId::cbZ]);
    EXPECT_TRUE(window_.checked[CheckBoxId::cbDjitter]);
    EXPECT_EQ(window_.values[SpinEditId::tbPer], 90);
    EXPECT_EQ(state_.OverloadLevel, 230);  // 90 % of 255, ties to even
    EXPECT_EQ(state_.BackDelay, 2000);
    EXPECT_EQ(state_.GainR, 200.0f);
    EXPECT_EQ(state_.TimeStep, 0);
}

TEST_F(SettingsOpenTest, ValueTextsAsTheyReachTheVariablesAndControls) {
    // Each case opens a file holding one line in its section, so every other key takes its
    // default. The фОН r line under cmu shows that section and key names match regardless of
    // letter case.
    const struct {
        const char* line;  // in its section
        const char* section;
        std::function<void(const SharedState&, const testing::FakeSettingsWindow&)> check;
    } cases[] = {
        {"Режим работы=0x3", "COMMON",
         [](auto& s, auto& w) {
             // 0x3 and $3 both read as hexadecimal 3. Neither 3x nor three is an integer, so those
             // cases keep the default 0.
             EXPECT_EQ(s.WorkMode, 3);
             EXPECT_EQ(w.calls[0], "Mode 3");
         }},
        {"Режим работы=$3", "COMMON", [](auto& s, auto&) { EXPECT_EQ(s.WorkMode, 3); }},
        {"Режим работы=3x", "COMMON", [](auto& s, auto&) { EXPECT_EQ(s.WorkMode, 0); }},
        {"Режим работы=three", "COMMON", [](auto& s, auto&) { EXPECT_EQ(s.WorkMode, 0); }},
        {"Тип графика=5", "CMU", [](auto&, auto& w) { EXPECT_EQ(w.itemIndex.at(RadioGroupId::rgTip), 5); }},
        {"Тип графика=-3", "CMU", [](auto&, auto& w) { EXPECT_EQ(w.itemIndex.at(RadioGroupId::rgTip), -3); }},
        {"Задержка спада=2,5", "CMU",
         [](auto& s, auto& w) {
             // Under the point locale 2,5 is not a number, so the default 5 applies. Written as
             // 2.5e1, the value reads as 25.
             EXPECT_EQ(s.DecayDelay, 5.0f);
             EXPECT_EQ(w.values.at(SpinEditId::seZ), 5.0);
         }},
        {"Задержка спада=2.5e1", "CMU", [](auto& s, auto&) { EXPECT_EQ(s.DecayDelay, 25.0f); }},
        {"Задержка включения фона=70000", "CMU",
         [](auto& s, auto& w) {
             // 70000 wraps into the 16-bit variable as 70000 - 65536 = 4464. Likewise -1 in the
             // next case becomes 65535.
             EXPECT_EQ(s.BackDelay, 4464);
             EXPECT_EQ(w.values.at(SpinEditId::tbZadF), 4464);
         }},
        {"Задержка max=-1", "LAMP",
         [](auto& s, auto& w) {
             EXPECT_EQ(s.DelayMax, 65535);
             EXPECT_EQ(w.values.at(SpinEditId::spMax), 65535);
         }},
        {"Вкл. джиттера=5", "CMU", [](auto&, auto& w) { EXPECT_TRUE(w.checked.at(CheckBoxId::cbDjitter)); }},
        {"Вкл. джиттера=", "CMU", [](auto&, auto& w) { EXPECT_TRUE(w.checked.at(CheckBoxId::cbDjitter)); }},
        {"Вкл. джиттера=on", "CMU", [](auto&, auto& w) { EXPECT_TRUE(w.checked.at(CheckBoxId::cbDjitter)); }},
        {"Вкл. задержка спада=0", "CMU", [](auto&, auto& w) { EXPECT_FALSE(w.checked.at(CheckBoxId::cbZ)); }},
        {"Усиление R=0.300000011920929", "CMU",
         [](auto& s, auto& w) {
             // The text is the double value of 0.3f, so it reads back to exactly 0.3f. The channel
             // edit shows that float widened to double.
             EXPECT_EQ(s.GainR, 0.3f);
             EXPECT_EQ(w.channelValues.at({ChannelEdit::b, Channel::R}), static_cast<double>(0.3f));
         }},
        {"Общий уровень=10.3", "CMU",
         [](auto& s, auto& w) {
             // 10.3 is stored as the float 10.3f, and bAll shows that float widened, not the
             // double 10.3.
             EXPECT_EQ(s.Brightness, 10.3f);
             EXPECT_EQ(w.values.at(SpinEditId::bAll), static_cast<double>(10.3f));
         }},
        // Cyrillic Ve in place of the Latin B: another key, so the default.
        {"Фон В=7", "CMU", [](auto& s, auto&) { EXPECT_EQ(s.BackB, 200); }},
        {"фОН r=7", "cmu", [](auto& s, auto&) { EXPECT_EQ(s.BackR, 7); }},
        {"Уровень R=300", "LAMP",
         [](auto& s, auto& w) {
             // A lamp level of 300 reaches LampR and the level track bar unchanged.
             EXPECT_EQ(s.LampR, 300);
             EXPECT_EQ(w.levelPositions.at({Channel::R}), 300);
         }},
        {"Уровень перегрузки=150", "CMU",
         [](auto& s, auto& w) {
             // tbPer caps 150 at 100, so the level becomes all of 255. A setting of 3 % gives
             // 7.65, stored as 8.
             EXPECT_EQ(w.values.at(SpinEditId::tbPer), 100);
             EXPECT_EQ(s.OverloadLevel, 255);  // from what tbPer shows
         }},
        {"Уровень перегрузки=3", "CMU", [](auto& s, auto&) { EXPECT_EQ(s.OverloadLevel, 8); }},  // 7.65
        {"Ограничение шума G=-1e308", "CMU", [](auto& s, auto&) { EXPECT_EQ(s.NoiseG, -1e308); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh state and window for each case, so no value left from one case can satisfy
        // another's check.
        state_ = SharedState{};
        window_ = testing::FakeSettingsWindow{};
        Open(std::string("[") + c.section + "]\r\n" + c.line + "\r\n");
        c.check(state_, window_);
    }
}

TEST_F(SettingsOpenTest, OnlyTheFiveModesPressAButton) {
    // WorkMode still takes each parsed value, but none of these four presses a mode button. So
    // there is one call fewer than the 37 made when mode 0 presses one.
    for (const char* mode : {"7", "-1", "0xFFFFFFFF", "5"}) {
        SCOPED_TRACE(mode);
        window_ = testing::FakeSettingsWindow{};
        Open(std::string("[COMMON]\r\nРежим работы=") + mode + "\r\n");
        EXPECT_EQ(state_.WorkMode, *ParseIntegerText(mode));
        EXPECT_EQ(window_.calls.size(), 36u);
        // rfind from position 0 tests whether the first call starts with Mode.
        EXPECT_EQ(window_.calls.front().rfind("Mode", 0), std::string::npos);
    }
}

TEST_F(SettingsOpenTest, ASavedFileOpensBackToTheSameSettings) {
    SharedState saved;
    saved.WorkMode = 2;
    saved.DecayDelay = 7.25f;
    saved.NoiseR = 12.5, saved.NoiseY = 0, saved.NoiseG = 999.75, saved.NoiseB = 0.125;
    saved.GainR = 0.3f, saved.GainY = 10.3f, saved.GainG = 99.9f, saved.GainB = 0.1f;
    saved.FreqMinR = 21.5, saved.FreqMaxR = 11000, saved.FreqMinY = 150.5, saved.FreqMaxY = 301;
    saved.FreqMinG = 387, saved.FreqMaxG = 1505, saved.FreqMinB = 1548, saved.FreqMaxB = 10320;
    saved.BackDelay = 65535;
    saved.BackR = 255, saved.BackY = 1, saved.BackG = 2, saved.BackB = 3;
    saved.Jitter = 0.7f;
    saved.LampR = 10, saved.LampY = 20, saved.LampG = 30, saved.LampB = 255;
    saved.TimeStep = 17;
    saved.DelayMax = 255, saved.DelayMin = 1;
    testing::FakeSettingsWindow savedWindow;
    savedWindow.itemIndex[RadioGroupId::rgTip] = 2;
    savedWindow.itemIndex[RadioGroupId::rgUsred] = 1;
    savedWindow.checked[CheckBoxId::cbZ] = false;
    savedWindow.checked[CheckBoxId::cbDjitter] = true;
    savedWindow.values[SpinEditId::bAll] = 1234.5;
    savedWindow.values[SpinEditId::tbPer] = 47;

    // Saving and opening under each separator shows that the number format follows the locale both
    // ways.
    for (const QLocale& locale : {testing::PointLocale(), testing::CommaLocale()}) {
        SCOPED_TRACE(locale.name().toStdString());
        testing::ScopedLocale scoped(locale);
        const auto path = folder_ / "round.ini";
        SaveSettingsFile(path, saved, savedWindow);

        SharedState opened;
        testing::FakeSettingsWindow window;
        // Each control is written after its variable, with the variable's value.
        window.onSetValue = [&](const SettingControl& edit, double value) {
            for (const SettingKey& key : SettingKeys) {
                if (key.openedInto == OpenedInto::VariableThenControl && key.control == edit) {
                    EXPECT_EQ(VariableValue(opened, key.variable), value) << key.name;
                }
            }
        };
        OpenSettingsFile(path, opened, window);

        for (const SettingKey& key : SettingKeys) {
            if (key.savedFrom == SavedFrom::Variable) {
                // Every variable saved from SharedState comes back exactly, including float gains
                // such as 0.3f and 99.9f.
                EXPECT_EQ(VariableValue(opened, key.variable), VariableValue(saved, key.variable)) << key.name;
            }
        }
        EXPECT_EQ(window.calls.front(), "Mode 2");
        EXPECT_EQ(window.itemIndex, savedWindow.itemIndex);
        EXPECT_EQ(window.checked, savedWindow.checked);
        // bAll and tbPer are saved from the window. Opening writes them back, and Brightness and
        // OverloadLevel then hold values taken from them.
        EXPECT_EQ(window.values[SpinEditId::bAll], 1234.5);
        EXPECT_EQ(opened.Brightness, 1234.5f);
        EXPECT_EQ(window.values[SpinEditId::tbPer], 47);
        EXPECT_EQ(opened.OverloadLevel, 120);  // 119.85
        EXPECT_EQ(window.levelPositions[{Channel::B}], 255);
        EXPECT_EQ(window.positions[TrackBarId::tbT], 17);
    }
}

TEST_F(SettingsOpenTest, AFileFromAnotherSeparatorKeepsOnlyWholeNumbers) {
    {
        testing::ScopedLocale comma(testing::CommaLocale());
        // Opened under the comma locale, where 12,5 is a number.
        Open("[CMU]\r\nОграничение шума R=12,5\r\nОграничение шума Y=40\r\n");
    }
    state_ = SharedState{};
    // The same text under the point locale: 12,5 cannot be read and falls back to its default,
    // while 40 needs no separator.
    Open("[CMU]\r\nОграничение шума R=12,5\r\nОграничение шума Y=40\r\n");
    EXPECT_EQ(state_.NoiseR, 0.0);  // its default
    EXPECT_EQ(state_.NoiseY, 40.0);
}

TEST_F(SettingsOpenTest, AFloatTooLargeForItsVariableEndsTheOpenThere) {
    const struct {
        const char* line;
        std::size_t callsBefore;  // control writes before the failing key
    } cases[] = {
        {"Усиление G=1e39", 11},          // 32-bit: keys 1..11 applied
        {"Ограничение шума R=1e309", 5},  // 64-bit: keys 1..5 applied
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        state_ = SharedState{};
        // -1 marks a key after the failing line; it must stay untouched because the open stops
        // first.
        state_.FreqMinR = -1;  // a later key, untouched
        window_ = testing::FakeSettingsWindow{};
        // 1e39 exceeds the largest float, about 3.4e38. 1e309 exceeds the largest double, about
        // 1.8e308.
        EXPECT_THROW(Open(std::string("[COMMON]\r\nРежим работы=4\r\n[CMU]\r\nУсиление R=1\r\n") + c.line + "\r\n"),
                     FloatOverflowError);
        EXPECT_EQ(window_.calls.size(), c.callsBefore);
        EXPECT_EQ(state_.WorkMode, 4);
        EXPECT_EQ(state_.FreqMinR, -1);
    }
    EXPECT_EQ(state_.DecayDelay, 5.0f);  // keys before the failing one stay applied
}

TEST_F(SettingsOpenTest, AFailingModeThreeLayoutEndsTheOpenBeforeTheValues) {
    // Makes the layout step for the work mode throw.
    window_.onApplyWorkMode = [](std::int32_t) { throw AppError("Axis Minimum Value must be <= Maximum"); };
    EXPECT_THROW(Open("[COMMON]\r\nРежим работы=3\r\n[CMU]\r\nФон R=7\r\n"), AppError);
    // WorkMode is stored before the layout is applied, and no key after it, such as Фон R, is
    // applied.
    EXPECT_EQ(state_.WorkMode, 3);
    EXPECT_EQ(state_.BackR, 0);
    EXPECT_EQ(window_.calls, std::vector<std::string>{"Mode 3"});
}

TEST_F(SettingsOpenTest, WhatIsNoSettingsFileIsRefusedBeforeAnythingIsApplied) {
    const auto huge = folder_ / "huge.ini";
    // More than 2 MiB of text: a valid start does not make such a file acceptable.
    WriteBytes(huge, Utf8ToCp1251("[COMMON]\r\nРежим работы=2\r\n") + std::string(2 * 1024 * 1024, 'x'));
    // A folder given as the file is refused the same way.
    for (const auto& path : {huge, folder_.Path()}) {
        state_.WorkMode = 1;
        EXPECT_THROW(OpenSettingsFile(path, state_, window_), NotSettingsFileError) << path;
        EXPECT_EQ(state_.WorkMode, 1);
        EXPECT_TRUE(window_.calls.empty());
    }
}

}  // namespace
}  // namespace tessarine

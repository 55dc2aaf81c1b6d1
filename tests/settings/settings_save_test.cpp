#include "settings/settings_save.h"

#include "platform/ini/cp1251.h"
#include "platform/ini/ini_errors.h"
#include "platform/ini/test_files.h"
#include "settings/fake_settings_window.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessarine {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// The window's design values, with two gains that show the 32-bit widening.
SharedState SampleState() {
    SharedState s;
    s.WorkMode = 3;
    s.DecayDelay = 3;
    s.NoiseR = s.NoiseY = s.NoiseG = s.NoiseB = 100;
    s.GainR = 0.3f;
    s.GainY = 20;
    s.GainG = 10.3f;
    s.GainB = 40;
    s.FreqMinR = 43, s.FreqMaxR = 129, s.FreqMinY = 150.5, s.FreqMaxY = 301;
    s.FreqMinG = 387, s.FreqMaxG = 1505, s.FreqMinB = 1548, s.FreqMaxB = 10320;
    s.BackDelay = 1000;
    s.BackR = 5, s.BackY = 0, s.BackG = 0, s.BackB = 150;
    s.Brightness = 200;     // not saved: bAll is
    s.OverloadLevel = 230;  // not saved: tbPer is
    s.Jitter = 1.5f;
    s.LampR = 0, s.LampY = 0, s.LampG = 0, s.LampB = 0;
    s.TimeStep = 1;
    s.DelayMax = 40;
    s.DelayMin = 5;
    s.RandomNumber = 1234;  // not saved
    s.AxisXMax = 10000;     // not saved
    return s;
}

testing::FakeSettingsWindow SampleWindow() {
    testing::FakeSettingsWindow window;
    window.itemIndex[RadioGroupId::rgTip] = 1;
    window.checked[CheckBoxId::cbDjitter] = false;
    window.values[SpinEditId::bAll] = 10.3;
    window.values[SpinEditId::tbPer] = 90.5;  // saved as its nearest integer, ties to even
    return window;
}

const char* const SampleText =
    "[COMMON]\r\n"
    "Режим работы=3\r\n"
    "\r\n"
    "[CMU]\r\n"
    "Тип графика=1\r\n"
    "Тип усреднения=0\r\n"
    "Задержка спада=3\r\n"
    "Вкл. задержка спада=1\r\n"
    "Ограничение шума R=100\r\n"
    "Ограничение шума Y=100\r\n"
    "Ограничение шума G=100\r\n"
    "Ограничение шума B=100\r\n"
    "Усиление R=0.300000011920929\r\n"
    "Усиление Y=20\r\n"
    "Усиление G=10.3000001907349\r\n"
    "Усиление B=40\r\n"
    "Частота min R=43\r\n"
    "Частота max R=129\r\n"
    "Частота min Y=150.5\r\n"
    "Частота max Y=301\r\n"
    "Частота min G=387\r\n"
    "Частота max G=1505\r\n"
    "Частота min B=1548\r\n"
    "Частота max B=10320\r\n"
    "Задержка включения фона=1000\r\n"
    "Фон R=5\r\n"
    "Фон Y=0\r\n"
    "Фон G=0\r\n"
    "Фон B=150\r\n"
    "Общий уровень=10.3\r\n"
    "Уровень перегрузки=90\r\n"
    "Вкл. джиттера=0\r\n"
    "Джиттер=1.5\r\n"
    "\r\n"
    "[LAMP]\r\n"
    "Уровень R=0\r\n"
    "Уровень Y=0\r\n"
    "Уровень G=0\r\n"
    "Уровень B=0\r\n"
    "Задержка по времени=1\r\n"
    "Задержка max=40\r\n"
    "Задержка min=5\r\n";

class SettingsSaveTest : public ::testing::Test {
protected:
    testing::ScopedLocale locale_{testing::PointLocale()};
    testing::TempFolder folder_;
};

TEST_F(SettingsSaveTest, WritesTheThirtySevenKeysInWindows1251) {
    const auto path = folder_ / "new.ini";
    const SharedState state = SampleState();
    const testing::FakeSettingsWindow window = SampleWindow();
    SaveSettingsFile(path, state, window);
    EXPECT_EQ(Cp1251ToUtf8(ReadBytes(path)), SampleText);
    EXPECT_EQ(ReadBytes(path), Utf8ToCp1251(SampleText));
}

TEST_F(SettingsSaveTest, UsesTheLocaleSeparator) {
    testing::ScopedLocale comma(testing::CommaLocale());
    const auto path = folder_ / "comma.ini";
    SaveSettingsFile(path, SampleState(), SampleWindow());
    const std::string text = Cp1251ToUtf8(ReadBytes(path));
    EXPECT_NE(text.find("Усиление R=0,300000011920929\r\n"), std::string::npos);
    EXPECT_NE(text.find("Частота min Y=150,5\r\n"), std::string::npos);
    EXPECT_NE(text.find("Общий уровень=10,3\r\n"), std::string::npos);
}

TEST_F(SettingsSaveTest, KeepsOtherSectionsAndReplacesItsOwnWhole) {
    const auto path = folder_ / "hand.ini";
    // Written by hand: comments, a section of another name, a key added to
    // CMU by hand, and a second CMU section in other letter case.
    const std::string mine = Utf8ToCp1251(
        "[Мои заметки]\r\n"
        "; лампа в гостиной\r\n"
        "Комментарий = громко\r\n"
        "\r\n");
    const std::string theirs = Utf8ToCp1251("[Other]\r\nk=v\r\n");
    WriteBytes(path, mine + Utf8ToCp1251("[CMU]\r\nЛишний ключ=1\r\nФон R=77\r\n\r\n") + theirs +
                         Utf8ToCp1251("\r\n[cmu]\r\nФон Y=9\r\n[COMMON]\r\nРежим работы=1\r\n"));

    SaveSettingsFile(path, SampleState(), SampleWindow());

    EXPECT_EQ(ReadBytes(path), mine + theirs + "\r\n" + Utf8ToCp1251(SampleText));
}

TEST_F(SettingsSaveTest, ARefusedSaveNamesThePathAndChangesNothing) {
    const auto path = folder_ / "old.ini";
    const std::string old = Utf8ToCp1251("[COMMON]\r\nРежим работы=2\r\n\r\n[Mine]\r\nk=v\r\n");
    WriteBytes(path, old);
    const SharedState state = SampleState();
    const testing::FakeSettingsWindow window = SampleWindow();

    IniFile file(path, [](const std::filesystem::path&, std::string_view) {
        throw std::runtime_error("No space left on device");
    });
    SaveSettings(file, state, window);
    try {
        file.Release();
        ADD_FAILURE() << "the refused save was reported as success";
    } catch (const AppError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_TRUE(window.calls.empty());

    for (const auto& refused : {folder_ / "missing" / "s.ini", folder_.Path()}) {
        try {
            SaveSettingsFile(refused, state, window);
            ADD_FAILURE() << "saved to " << refused;
        } catch (const IniWriteError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + refused.string());
        }
    }
}

}  // namespace
}  // namespace tessarine

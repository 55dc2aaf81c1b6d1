#pragma once

#include "platform/ini/ini_file.h"
#include "settings/fake_settings_window.h"
#include "settings/setting_keys.h"
#include "state/shared_state.h"

#include <string>
#include <vector>

namespace tessarine::testing {

// The window's design values, with two gains that show the 32-bit widening.
inline SharedState SampleState() {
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

inline FakeSettingsWindow SampleWindow() {
    FakeSettingsWindow window;
    window.itemIndex[RadioGroupId::rgTip] = 1;
    window.checked[CheckBoxId::cbDjitter] = false;
    window.values[SpinEditId::bAll] = 10.3;
    window.values[SpinEditId::tbPer] = 90.5;  // saved as its nearest integer, ties to even
    return window;
}

// What a save of these values into an empty file writes (UTF-8 here).
inline constexpr const char* SampleText =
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

// Every key's value as the open reads it (its text and its typed value), or
// "missing"; equal lists mean the open gives the same values.
inline std::vector<std::string> ValuesAsRead(IniFile& file) {
    std::vector<std::string> values;
    for (const SettingKey& key : SettingKeys) {
        std::string value = file.ReadString(key.section, key.name, "missing") + " ";
        switch (key.type) {
        case SettingType::Integer:
            value += std::to_string(file.ReadInteger(key.section, key.name, -7));
            break;
        case SettingType::Boolean:
            value += file.ReadBool(key.section, key.name, false) ? "1" : "0";
            break;
        case SettingType::Float:
            value += std::to_string(file.ReadFloat(key.section, key.name, -7.0));
            break;
        }
        values.push_back(std::move(value));
    }
    return values;
}

}  // namespace tessarine::testing

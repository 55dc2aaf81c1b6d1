// libFuzzer target for the settings file reader and the value parsers: any
// bytes as an INI file and as value texts must neither crash nor break the
// rules that the save and the open rely on.

#include "base/app_error.h"
#include "platform/ini/cp1251.h"
#include "platform/ini/ini_text.h"
#include "platform/ini/value_text.h"
#include "require.h"
#include "settings/setting_keys.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace tessarine;

void FuzzValueTexts(std::string_view text) {
    if (const auto integer = ParseIntegerText(text)) {
        Require(ParseIntegerText(IntegerText(*integer)) == integer, "an integer reads back as written");
    }
    for (const std::string_view separator : {".", ","}) {
        std::optional<double> value;
        try {
            value = ParseFloatText(text, separator);
        } catch (const FloatOverflowError&) {
            continue;
        }
        if (!value) continue;
        Require(std::isfinite(*value), "a parsed float is finite");
        const float narrow = static_cast<float>(*value);
        if (!std::isfinite(narrow)) continue;
        const auto back = ParseFloatText(FloatText(static_cast<double>(narrow), separator), separator);
        Require(back && static_cast<float>(*back) == narrow, "a 32-bit float reads back exactly");
    }
}

void FuzzIniText(std::string_view bytes) {
    IniText text = IniText::Parse(bytes);
    const std::string serialized = text.Serialize();
    Require(IniText::Parse(serialized).Serialize() == serialized, "serializing is stable");

    for (const SettingKey& key : SettingKeys) {
        if (const auto value = text.Value(key.section, key.name)) {
            Require(Utf8ToCp1251(*value).size() <= IniText::MaxValueLength, "values are cut to 2047 characters");
            FuzzValueTexts(*value);
        }
    }

    // A save: erase the three sections, write every key; each reads back.
    for (const std::string_view section : {SectionCommon, SectionCmu, SectionLamp}) text.EraseSection(section);
    int n = 0;
    for (const SettingKey& key : SettingKeys) text.SetValue(key.section, key.name, std::to_string(n++));
    const IniText reread = IniText::Parse(text.Serialize());
    n = 0;
    for (const SettingKey& key : SettingKeys) {
        Require(reread.Value(key.section, key.name) == std::to_string(n++), "a saved key reads back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzIniText(bytes);
    if (size <= 4096) {
        FuzzValueTexts(bytes);
        FuzzValueTexts(Cp1251ToUtf8(bytes));
    }
    return 0;
}

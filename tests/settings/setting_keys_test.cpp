/*
 * Checks the table of setting keys against three rules. Each key text is unique, singly spaced and
 * built from Cyrillic words, apart from channel letters and min/max. The keys run in one block per
 * section: COMMON, then CMU, then LAMP. Each key's type, variable and control agree with how it is
 * saved.
 */
#include "settings/setting_keys.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>

namespace tessarine {
namespace {

// True only for a non-empty word whose letters all lie in the Cyrillic block U+0400 to U+04FF,
// after one trailing full stop is dropped. So "Вкл." passes and a lone "." fails.
bool IsCyrillicWord(const QString& word) {
    QString letters = word;
    if (letters.endsWith('.')) letters.chop(1);
    if (letters.isEmpty()) return false;
    for (const QChar c : letters) {
        if (c.unicode() < 0x0400 || c.unicode() > 0x04FF) return false;
    }
    return true;
}

// Channel letters and min/max are Latin, every other word Cyrillic: a
// look-alike letter from the other script makes a key no other program finds.
TEST(SettingKeysTest, KeyTextsMixTheScriptsExactlyAsTheFileDoes) {
    const std::set<QString> latinWords{"R", "Y", "G", "B", "min", "max"};
    std::set<std::string_view> seen;
    for (const SettingKey& key : SettingKeys) {
        // insert returns false in .second for a text already seen, so a repeated key name fails
        // here.
        EXPECT_TRUE(seen.insert(key.name).second) << key.name;
        const QString name = QString::fromUtf8(key.name.data(), static_cast<qsizetype>(key.name.size()));
        // A double space would split into an empty word, which the word check would also reject;
        // this check names that fault directly.
        EXPECT_FALSE(name.contains("  ")) << key.name;
        for (const QString& word : name.split(' ')) {
            EXPECT_TRUE(latinWords.contains(word) || IsCyrillicWord(word)) << key.name << ": " << word.toStdString();
        }
    }
    EXPECT_EQ(SettingKeys[4].name, "Вкл. задержка спада");
    // Compares the first UTF-16 unit, because printed text cannot show which script's look-alike
    // letter was used.
    EXPECT_EQ(QString::fromUtf8(SettingKeys[4].name.data()).front().unicode(), 0x0412);  // Cyrillic Ve
    EXPECT_EQ(SettingKeys[8].name, "Ограничение шума B");
}

TEST(SettingKeysTest, SectionsHoldTheirKeysInOneRun) {
    std::string sections;
    for (const SettingKey& key : SettingKeys) sections += key.section.front();
    // There is one character per key, and both COMMON and CMU begin with C. So the lines below pin
    // where the single COMMON key ends and where CMU gives way to LAMP, 37 keys in all.
    EXPECT_EQ(sections, std::string(1, 'C') + std::string(29, 'C') + std::string(7, 'L'));
    EXPECT_EQ(SettingKeys[0].section, SectionCommon);
    EXPECT_EQ(SettingKeys[1].section, SectionCmu);
    EXPECT_EQ(SettingKeys[29].section, SectionCmu);
    EXPECT_EQ(SettingKeys[30].section, SectionLamp);
}

// Each key's type must agree with where its value goes, or a value would be
// read one way and stored another.
TEST(SettingKeysTest, TypesAgreeWithVariablesAndControls) {
    for (const SettingKey& key : SettingKeys) {
        const bool floatVariable = std::holds_alternative<float SharedState::*>(key.variable) ||
                                   std::holds_alternative<double SharedState::*>(key.variable);
        const bool integerVariable = std::holds_alternative<std::int32_t SharedState::*>(key.variable) ||
                                     std::holds_alternative<std::uint16_t SharedState::*>(key.variable);
        // Float keys need a float or double variable shown in a spin or channel edit. Integer keys
        // need an integer variable unless they are shown in a radio group. Boolean keys have only
        // a check box.
        switch (key.type) {
        case SettingType::Float:
            EXPECT_TRUE(floatVariable) << key.name;
            EXPECT_TRUE(std::holds_alternative<SpinEditId>(key.control) ||
                        std::holds_alternative<ChannelEditId>(key.control))
                << key.name;
            break;
        case SettingType::Integer:
            EXPECT_TRUE(integerVariable || std::holds_alternative<RadioGroupId>(key.control)) << key.name;
            break;
        case SettingType::Boolean:
            EXPECT_TRUE(std::holds_alternative<CheckBoxId>(key.control)) << key.name;
            EXPECT_TRUE(std::holds_alternative<std::monostate>(key.variable)) << key.name;
            break;
        }
        // A key saved from its variable must have one. A key saved from its control needs a
        // control that is neither kind of track bar.
        if (key.savedFrom == SavedFrom::Variable) {
            EXPECT_FALSE(std::holds_alternative<std::monostate>(key.variable)) << key.name;
        } else {
            EXPECT_FALSE(std::holds_alternative<std::monostate>(key.control)) << key.name;
            EXPECT_FALSE(std::holds_alternative<TrackBarId>(key.control)) << key.name;
            EXPECT_FALSE(std::holds_alternative<LevelTrackBarId>(key.control)) << key.name;
        }
    }
}

}  // namespace
}  // namespace tessarine

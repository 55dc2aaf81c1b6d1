/*
 * Tests saving settings. SaveSettingsFile writes the 37 keys of the sample state and window as
 * Windows-1251 text, using the locale's decimal separator. It replaces each section it owns whole,
 * matching names regardless of letter case, and keeps all other bytes of an existing file in
 * order. A write that fails leaves the old file as it was and reports an error naming the path,
 * from IniFile::Release or from SaveSettingsFile itself.
 */
#include "settings/settings_save.h"

#include "platform/ini/cp1251.h"
#include "platform/ini/ini_errors.h"
#include "platform/ini/test_files.h"
#include "settings/fake_settings_window.h"
#include "settings/sample_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessarine {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

using testing::SampleState;
using testing::SampleText;
using testing::SampleWindow;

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
    // Compares both ways: decoding the file must give SampleText, and encoding SampleText must
    // give the file's bytes.
    EXPECT_EQ(Cp1251ToUtf8(ReadBytes(path)), SampleText);
    EXPECT_EQ(ReadBytes(path), Utf8ToCp1251(SampleText));
}

TEST_F(SettingsSaveTest, UsesTheLocaleSeparator) {
    testing::ScopedLocale comma(testing::CommaLocale());
    const auto path = folder_ / "comma.ini";
    SaveSettingsFile(path, SampleState(), SampleWindow());
    const std::string text = Cp1251ToUtf8(ReadBytes(path));
    // 0.300000011920929 is the double value of 0.3f, here written with a comma.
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
    // Both CMU sections, including the hand-added key, and COMMON are dropped whole. Other
    // sections keep their order, and the saved sections follow them.
    WriteBytes(path, mine + Utf8ToCp1251("[CMU]\r\nЛишний ключ=1\r\nФон R=77\r\n\r\n") + theirs +
                         Utf8ToCp1251("\r\n[cmu]\r\nФон Y=9\r\n[COMMON]\r\nРежим работы=1\r\n"));

    SaveSettingsFile(path, SampleState(), SampleWindow());

    // The kept parts in their order, one line end, then the saved text.
    EXPECT_EQ(ReadBytes(path), mine + theirs + "\r\n" + Utf8ToCp1251(SampleText));
}

TEST_F(SettingsSaveTest, ARefusedSaveNamesThePathAndChangesNothing) {
    const auto path = folder_ / "old.ini";
    const std::string old = Utf8ToCp1251("[COMMON]\r\nРежим работы=2\r\n\r\n[Mine]\r\nk=v\r\n");
    WriteBytes(path, old);
    const SharedState state = SampleState();
    const testing::FakeSettingsWindow window = SampleWindow();

    // A writer that always throws, so writing any save fails.
    IniFile file(path, [](const std::filesystem::path&, std::string_view) {
        throw std::runtime_error("No space left on device");
    });
    // SaveSettings returns normally; the failed write is reported when the file is released.
    SaveSettings(file, state, window);
    try {
        file.Release();
        ADD_FAILURE() << "the refused save was reported as success";
    } catch (const AppError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
    }
    // The old bytes remain, and the save never wrote to the window.
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_TRUE(window.calls.empty());

    // A file in a missing folder and a folder used as the file both fail with IniWriteError naming
    // the path.
    for (const auto& refused : {folder_ / "missing" / "s.ini", folder_.Path()}) {
        try {
            SaveSettingsFile(refused, state, window);
            ADD_FAILURE() << "saved to " << refused;
        } catch (const IniWriteError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + refused.string());
        }
    }
}

// Files as users keep them, edited on other systems and by other tools: a save
// keeps every byte outside the three sections it owns, in order, and an open
// of the saved file reads back every saved value.
TEST_F(SettingsSaveTest, KeepsEveryByteOutsideItsOwnSections) {
    using namespace std::string_literals;
    // A UTF-16 file with its byte-order mark contains no section the save recognises, so all of it
    // is kept.
    const std::string utf16 = "\xFF\xFE[\0O\0t\0h\0e\0r\0]\0\r\0\n\0k\0=\0\x3F\x04\r\0\n\0"s;
    const auto w = [](std::string_view utf8) { return Utf8ToCp1251(utf8); };
    const struct {
        const char* name;
        std::string old;
        std::string kept;  // what must stay of it, in order
    } files[] = {
        {"CR only", w("[COMMON]\rРежим работы=2\r[USER]\rk=1\r"), "[USER]\rk=1\r"},
        {"LF only", w("; top\n[Other]\nk=v\n[CMU]\nФон R=1\n\n[Tail]\nt=1\n"), "; top\n[Other]\nk=v\n[Tail]\nt=1\n"},
        {"mixed", w("[A]\r\na=1\n[LAMP]\rУровень R=3\r\n[B]\rb=2\r\n\n"), "[A]\r\na=1\n[B]\rb=2\r\n\n"},
        {"UTF-16 with its mark", utf16, utf16},
        {"UTF-8 mark", "\xEF\xBB\xBF" + w("[COMMON]\r\nРежим работы=2\r\n[Mine]\r\nk=v\r\n"),
         "\xEF\xBB\xBF[Mine]\r\nk=v\r\n"},
        {"binary tail", w("[CMU]\r\nФон R=1\r\n") + "[Bin]\r\n\0\x01\n\xFF\r\x80=\x98\n\n\r"s,
         "[Bin]\r\n\0\x01\n\xFF\r\x80=\x98\n\n\r"s},
        {"around and between, no last line end",
         w("; head\r\n[COMMON]\r\nРежим работы=1\r\n; mine\r\n[X]\r\nx=1\r\n[cmu]\nФон R=3\r\n"
           "[Y]\r\n; y\r\n[ LAMP ]\r\n[Z]\r\nz=1"),
         "; head\r\n[X]\r\nx=1\r\n[Y]\r\n; y\r\n[Z]\r\nz=1"},
    };
    const std::string saved = Utf8ToCp1251(SampleText);
    const auto design = folder_ / "design.ini";
    // The values read back from a save into a new file are the reference every case must match.
    SaveSettingsFile(design, SampleState(), SampleWindow());
    IniFile designFile(design);
    const std::vector<std::string> designValues = testing::ValuesAsRead(designFile);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const auto path = folder_ / "hand.ini";
        const std::string& kept = f.kept;
        WriteBytes(path, f.old);
        SaveSettingsFile(path, SampleState(), SampleWindow());

        // The kept bytes, then at most a line end and a blank line, then the sections.
        std::string text = ReadBytes(path);
        // ASSERT ends the case if the kept bytes are not an exact prefix, before erase removes
        // them.
        ASSERT_EQ(text.substr(0, kept.size()), kept);
        text.erase(0, kept.size());
        // Skips up to two CRLF pairs, so kept text that does or does not end in a line end both
        // pass.
        for (int i = 0; i < 2 && text.starts_with("\r\n"); ++i) text.erase(0, 2);
        EXPECT_EQ(text, saved);

        IniFile savedFile(path);
        // Whatever the old file held, reading the result gives the same values as the fresh save.
        EXPECT_EQ(testing::ValuesAsRead(savedFile), designValues);
    }
}

}  // namespace
}  // namespace tessarine

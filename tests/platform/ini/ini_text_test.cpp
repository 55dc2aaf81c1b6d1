#include "platform/ini/ini_text.h"

#include "platform/ini/cp1251.h"

#include <gtest/gtest.h>

namespace tessarine {
namespace {

// Test texts are written in UTF-8 and stored as the file would hold them.
IniText ParseUtf8(std::string_view text) { return IniText::Parse(Utf8ToCp1251(text)); }

TEST(Cp1251Test, ConvertsCyrillicBothWays) {
    EXPECT_EQ(Utf8ToCp1251("Фон R"), "\xD4\xEE\xED R");
    EXPECT_EQ(Utf8ToCp1251("Ёё"), "\xA8\xB8");
    EXPECT_EQ(Cp1251ToUtf8("\xD4\xEE\xED R"), "Фон R");
    // What the code page cannot hold, in either direction.
    EXPECT_EQ(Utf8ToCp1251("a€b中c"),
              "a\x88"
              "b?c");
    EXPECT_EQ(Cp1251ToUtf8("a\x98"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(IniTextTest, MatchesNamesRegardlessOfCaseLatinAndCyrillic) {
    const IniText text = ParseUtf8("[cmu]\r\nфОН r=5\r\nзадержка MAX = 7 \r\n");
    EXPECT_EQ(text.Value("CMU", "Фон R"), "5");
    EXPECT_EQ(text.Value("Cmu", "Задержка max"), "7");
    // A Cyrillic letter that looks like a Latin one is another letter.
    EXPECT_EQ(text.Value("CMU", "Фон В"), std::nullopt);
    EXPECT_EQ(text.Value("LAMP", "Фон R"), std::nullopt);
}

TEST(IniTextTest, ReadsValuesAsTheWindowsFunctionsReturnThem) {
    const std::string longValue(3000, '7');
    const IniText text = ParseUtf8(
        "top=outside any section\n"
        "[S]\n"
        "  padded  =  12  \n"
        "quoted=\"a b\"\n"
        "single='x'\n"
        "half=\"open\n"
        "empty=\n"
        "; commented=1\n"
        "noequals\n"
        "twice=1\n"
        "twice=2\n"
        "long=" +
        longValue +
        "\n"
        "[S]\n"
        "later=3\n");
    EXPECT_EQ(text.Value("S", "padded"), "12");
    EXPECT_EQ(text.Value("S", "quoted"), "a b");
    EXPECT_EQ(text.Value("S", "single"), "x");
    EXPECT_EQ(text.Value("S", "half"), "\"open");
    EXPECT_EQ(text.Value("S", "empty"), "");
    EXPECT_EQ(text.Value("S", "; commented"), std::nullopt);
    EXPECT_EQ(text.Value("S", "noequals"), std::nullopt);
    EXPECT_EQ(text.Value("S", "twice"), "1");
    EXPECT_EQ(text.Value("S", "long"), longValue.substr(0, IniText::MaxValueLength));
    EXPECT_EQ(text.Value("S", "later"), "3");
    EXPECT_EQ(text.Value("", "top"), std::nullopt);
}

TEST(IniTextTest, KeepsUntouchedLinesByteForByteWithTheirOwnLineEnds) {
    // Bytes outside the code page's text (NUL, an undefined byte) included.
    using namespace std::string_literals;
    for (const std::string& original : {"; a comment\r\n[Other]\r\nk\xE5y=\x98value\rmore\n\n\r\n[x\0y]\rz=1"s,
                                        "\xEF\xBB\xBF[S]\nk=1\n"s, "\r\r\n\n\r"s, ""s}) {
        EXPECT_EQ(IniText::Parse(original).Serialize(), original);
    }
}

TEST(IniTextTest, CrLfLfAndCrAloneEachEndALine) {
    const IniText text = ParseUtf8("[COMMON]\rРежим работы=2\r[USER]\nk=1\r\n[CMU]\rФон R=3");
    EXPECT_EQ(text.Value("COMMON", "Режим работы"), "2");
    EXPECT_EQ(text.Value("USER", "k"), "1");
    EXPECT_EQ(text.Value("CMU", "Фон R"), "3");
    // A byte-order mark does not hide the first section.
    const IniText marked = IniText::Parse("\xEF\xBB\xBF" + Utf8ToCp1251("[COMMON]\nРежим работы=4\n"));
    EXPECT_EQ(marked.Value("COMMON", "Режим работы"), "4");
}

TEST(IniTextTest, NewLinesEndWithCrLfAndKeptLinesKeepTheirs) {
    IniText text = IniText::Parse("\xEF\xBB\xBF[A]\nx=1\n\n[B]\ry=2");
    text.SetValue("A", "x", "10");  // rewritten in place with its own line end
    text.SetValue("A", "z", "3");
    text.SetValue("C", "w", "4");  // the last line, which had no line end, gets one
    EXPECT_EQ(text.Serialize(), "\xEF\xBB\xBF[A]\nx=10\nz=3\r\n\n[B]\ry=2\r\n\r\n[C]\r\nw=4\r\n");
}

TEST(IniTextTest, ErasesEverySectionOfTheNameWholly) {
    IniText text = ParseUtf8(
        "[COMMON]\r\nРежим работы=1\r\n; note\r\n\r\n"
        "[Mine]\r\nkeep=1\r\n\r\n"
        "[common]\r\nstray=2\r\n");
    EXPECT_TRUE(text.EraseSection("COMMON"));
    EXPECT_EQ(text.Serialize(), Utf8ToCp1251("[Mine]\r\nkeep=1\r\n\r\n"));
    EXPECT_FALSE(text.EraseSection("COMMON"));
    EXPECT_FALSE(text.EraseSection("keep"));
}

TEST(IniTextTest, WritesIntoTheRightPlace) {
    IniText text = ParseUtf8("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    text.SetValue("a", "X", "10");        // replaced in place
    text.SetValue("A", "new", "3");       // after the section's last key, before the blank line
    text.SetValue("Новая", "Ключ", "4");  // a new section at the end, apart by a blank line
    EXPECT_EQ(Cp1251ToUtf8(text.Serialize()), "[A]\r\nX=10\r\nnew=3\r\n\r\n[B]\r\ny=2\r\n\r\n[Новая]\r\nКлюч=4\r\n");
}

TEST(IniTextTest, RepeatedEraseAndWriteIsStable) {
    IniText text = ParseUtf8("[Other]\r\nk=v\r\n");
    std::string previous;
    for (int round = 0; round < 3; ++round) {
        text.EraseSection("CMU");
        text.SetValue("CMU", "Фон R", "5");
        text.SetValue("CMU", "Фон Y", "0");
        if (round > 0) {
            EXPECT_EQ(text.Serialize(), previous);
        }
        previous = text.Serialize();
    }
    EXPECT_EQ(Cp1251ToUtf8(previous), "[Other]\r\nk=v\r\n\r\n[CMU]\r\nФон R=5\r\nФон Y=0\r\n");
}

}  // namespace
}  // namespace tessarine

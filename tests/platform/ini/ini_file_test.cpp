/*
 * Tests IniFile, the settings file object, against real files in a fresh temporary folder. Reads
 * never create a file, and changes stay in memory until Release. Release writes Windows-1251 text
 * with CRLF line ends in the current locale's number format. Paths that cannot be settings files
 * raise NotSettingsFileError, and every failed save raises IniWriteError naming the path while the
 * old bytes stay on disk.
 */
#include "platform/ini/ini_file.h"

#include "platform/ini/cp1251.h"
#include "platform/ini/ini_errors.h"
#include "platform/ini/test_files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <stdexcept>

namespace tessarine {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

class IniFileTest : public ::testing::Test {
protected:
    // Constructed before folder_, so the point locale is in force for the whole test, and floats
    // read and write with '.' unless a test sets another locale inside.
    testing::ScopedLocale locale_{testing::PointLocale()};
    TempFolder folder_;
};

TEST_F(IniFileTest, BindingAndReadingTouchNothing) {
    const auto path = folder_ / "absent.ini";
    // Reading a missing file gives back each default, and a Release with no changes creates
    // nothing.
    IniFile file(path);
    EXPECT_EQ(file.ReadInteger("COMMON", "Режим работы", 0), 0);
    EXPECT_TRUE(file.ReadBool("CMU", "Вкл. джиттера", true));
    EXPECT_EQ(file.ReadFloat("CMU", "Усиление R", 200.0), 200.0);
    file.Release();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(IniFileTest, NothingReachesTheDiskBeforeRelease) {
    const auto path = folder_ / "s.ini";
    WriteBytes(path, "[S]\r\nk=1\r\n");
    {
        IniFile file(path);
        file.EraseSection("S");
        file.WriteInteger("S", "k", 2);
        // Reads see the pending value while the disk still holds the old bytes, so the object
        // answers from its own copy of the text.
        EXPECT_EQ(file.ReadInteger("S", "k", 0), 2);
        EXPECT_EQ(ReadBytes(path), "[S]\r\nk=1\r\n");
    }  // dropped without Release
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=1\r\n");
}

TEST_F(IniFileTest, ReleaseWritesTheTextInWindows1251) {
    const auto path = folder_ / "s.ini";
    IniFile file(path);
    file.EraseSection("CMU");  // no such section, no file yet: no error
    file.WriteInteger("COMMON", "Режим работы", -1);
    file.WriteBool("CMU", "Вкл. джиттера", true);
    // 0.3f widened to double is 0.30000001192092896…, written with 15 significant digits as
    // 0.300000011920929, and that text narrows back to exactly 0.3f on the read below.
    file.WriteFloat("CMU", "Усиление R", static_cast<double>(0.3f));
    file.Release();
    // Sections appear in the order they were first written, the second after a blank line. The
    // erase of an absent section added nothing.
    EXPECT_EQ(ReadBytes(path), Utf8ToCp1251("[COMMON]\r\nРежим работы=-1\r\n\r\n[CMU]\r\nВкл. джиттера=1\r\n"
                                            "Усиление R=0.300000011920929\r\n"));
    EXPECT_EQ(static_cast<float>(IniFile(path).ReadFloat("CMU", "Усиление R", 0)), 0.3f);
}

TEST_F(IniFileTest, FloatsFollowTheLocaleSeparator) {
    const auto path = folder_ / "s.ini";
    WriteBytes(path, "[S]\r\npoint=2.5\r\ncomma=2,5\r\n");
    {
        testing::ScopedLocale comma(testing::CommaLocale());
        IniFile file(path);
        // Under the comma locale "2.5" does not parse and gives the default 5.0, and 10.25 is
        // written as "10,25". Back under the point locale below, the two keys swap roles.
        EXPECT_EQ(file.ReadFloat("S", "point", 5.0), 5.0);
        EXPECT_EQ(file.ReadFloat("S", "comma", 5.0), 2.5);
        file.WriteFloat("S", "written", 10.25);
        file.Release();
    }
    IniFile file(path);
    EXPECT_EQ(file.ReadFloat("S", "point", 5.0), 2.5);
    EXPECT_EQ(file.ReadFloat("S", "comma", 5.0), 5.0);
    EXPECT_EQ(file.ReadString("S", "written", ""), "10,25");
}

TEST_F(IniFileTest, BooleansAreIntegers) {
    const auto path = folder_ / "s.ini";
    WriteBytes(path, "[S]\r\none=1\r\ntwo=2\r\nminus=-1\r\nzero=0\r\nhex=0x0\r\nempty=\r\nyes=yes\r\nfive=5\r\n");
    IniFile file(path);
    const struct {
        const char* key;
        bool defaultValue;
        bool expected;
    } cases[] = {{"one", false, true},  {"two", false, true},   {"minus", false, true}, {"zero", true, false},
                 {"hex", true, false},  {"empty", true, true},  {"yes", true, true},    {"yes", false, false},
                 {"five", false, true}, {"missing", true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(file.ReadBool("S", c.key, c.defaultValue), c.expected) << c.key;
    }
}

TEST_F(IniFileTest, WhatCannotBeASettingsFileIsRefusedClearly) {
    const auto tooLarge = folder_ / "large.ini";
    // The file is the head plus MaxFileSize semicolons, so it is larger than MaxFileSize by the
    // head's length.
    WriteBytes(tooLarge, "[COMMON]\r\nРежим работы=2\r\n" + std::string(IniFile::MaxFileSize, ';'));
    try {
        IniFile(tooLarge).ReadInteger("COMMON", "Режим работы", 0);
        ADD_FAILURE() << "a file over 1 MiB was read";
    } catch (const NotSettingsFileError& error) {
        EXPECT_EQ(std::string(error.what()), tooLarge.string() + " is not a settings file: it is larger than 1 MiB.");
    }
    try {
        IniFile(folder_.Path()).ReadInteger("COMMON", "Режим работы", 0);
        ADD_FAILURE() << "a folder was read";
    } catch (const NotSettingsFileError& error) {
        EXPECT_EQ(std::string(error.what()), folder_.Path().string() + " is a folder, not a settings file.");
    }
    // A device that never ends is refused like a folder, rather than read.
    EXPECT_THROW(IniFile("/dev/zero").ReadInteger("S", "k", 0), NotSettingsFileError);

    const auto exactlyOneMiB = folder_ / "limit.ini";
    const std::string head = Utf8ToCp1251("[COMMON]\r\nРежим работы=2\r\n");
    // A file of exactly MaxFileSize bytes is still read, so the limit lets its own size through.
    WriteBytes(exactlyOneMiB, head + std::string(IniFile::MaxFileSize - head.size(), ';'));
    EXPECT_EQ(IniFile(exactlyOneMiB).ReadInteger("COMMON", "Режим работы", 0), 2);
}

TEST_F(IniFileTest, ForeignContentGivesDefaults) {
    // A fixed seed gives the same junk bytes on every run.
    std::mt19937 random(7);
    std::string junk(100000, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"junk.ini", junk},
        // UTF-8 bytes of the same names are other names in Windows-1251.
        {"utf8.ini", "[COMMON]\r\nРежим работы=3\r\n"},
        {"empty.ini", ""},
        {"broken.ini", "[COMMON\r\nРежим работы\r\n=3\r\n"},
    };
    for (const auto& f : files) {
        WriteBytes(folder_ / f.name, f.bytes);
        IniFile file(folder_ / f.name);
        EXPECT_EQ(file.ReadInteger("COMMON", "Режим работы", 0), 0) << f.name;
        EXPECT_EQ(file.ReadFloat("CMU", "Усиление R", 200.0), 200.0) << f.name;
    }
}

TEST_F(IniFileTest, RefusedWritesNameThePath) {
    const auto inMissingFolder = folder_ / "missing" / "s.ini";
    const auto aFolder = folder_.Path();
    // Nobody may write it by its permission bits: root, who passes every
    // access check, included.
    const auto readOnly = folder_ / "read-only.ini";
    // Mixed CRLF, LF and CR line ends, so the check below shows the refused erase left every byte
    // as it was.
    const std::string old = "[COMMON]\r\nx=1\n[Mine]\rk=v";
    WriteBytes(readOnly, old);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    for (const auto& path : {inMissingFolder, aFolder, readOnly}) {
        IniFile file(path);
        try {
            file.EraseSection("COMMON");
            ADD_FAILURE() << "the erase was not refused: " << path;
        } catch (const IniWriteError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
        }
    }
    // The failed write does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder.parent_path()));
    EXPECT_EQ(ReadBytes(readOnly), old);
}

TEST_F(IniFileTest, NamesAsLongAsTheFileSystemTakesAreSaved) {
    std::string cyrillic;
    for (int i = 0; i < 124; ++i) cyrillic += "ж";
    // 245 letters plus ".ini" are 249 bytes, and 124 two-byte "ж" plus ".ini" are 252 bytes.
    for (const std::string& name : {std::string(245, 'n') + ".ini", cyrillic + ".ini"}) {
        ASSERT_GE(name.size(), 249u);
        const auto path = folder_ / name;
        WriteBytes(path, "[Mine]\r\nk=v\r\n");
        IniFile file(path);
        file.WriteInteger("COMMON", "x", 1);
        file.Release();
        // The new section goes after the existing one, apart by a blank line.
        EXPECT_EQ(ReadBytes(path), "[Mine]\r\nk=v\r\n\r\n[COMMON]\r\nx=1\r\n");
        std::filesystem::remove(path);
    }
    // Nothing else, such as a temporary file, is left behind by either save.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

TEST_F(IniFileTest, ASaveThatTheOpenWouldRefuseIsNotWritten) {
    const auto path = folder_ / "nearly-full.ini";
    // The old file is MaxFileSize - 12 bytes. The added "\r\n[COMMON]\r\nmode=2\r\n" is 20 bytes,
    // which would make the save MaxFileSize + 8, a file the open refuses.
    const std::string old = "[Mine]\r\n" + std::string(IniFile::MaxFileSize - 20, ';');
    WriteBytes(path, old);
    IniFile file(path);
    file.WriteString("COMMON", "mode", "2");
    try {
        file.Release();
        ADD_FAILURE() << "a file over 1 MiB was written";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
    }
    EXPECT_EQ(ReadBytes(path), old);
    // Only the old file is in the folder: the refused save left no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
}

TEST_F(IniFileTest, AFailedSaveLeavesTheOldFileAsItWas) {
    const auto path = folder_ / "s.ini";
    const std::string old = Utf8ToCp1251("[COMMON]\r\nРежим работы=2\r\n\r\n[Mine]\r\nk=v\r\n");
    WriteBytes(path, old);
    // The second argument replaces the writer that Release uses to put the new bytes at the
    // target.
    IniFile file(path, [](const std::filesystem::path& target, std::string_view bytes) {
        // A writer that dies half way through its temporary file.
        WriteBytes(target.string() + ".partial", bytes.substr(0, bytes.size() / 2));
        throw std::runtime_error("disk full");
    });
    file.EraseSection("COMMON");
    file.WriteInteger("COMMON", "Режим работы", 3);
    try {
        file.Release();
        ADD_FAILURE() << "the failed save was reported as success";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
    }
    EXPECT_EQ(ReadBytes(path), old);
}

TEST_F(IniFileTest, ADiskThatFillsUpLeavesTheOldFileAndNoLeftovers) {
    // A file with one name is replaced by a new one; a file with two names is
    // written through, and the failure part way must put the old bytes back.
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "two names" : "one name");
        const auto path = folder_ / "s.ini";
        const auto otherName = folder_ / "other-name.ini";
        const std::string old = "[Mine]\r\nk=v\r\n";
        WriteBytes(path, old);
        if (twoNames) std::filesystem::create_hard_link(path, otherName);

        IniFile file(path);
        file.WriteString("Big", "k", std::string(64 * 1024, 'x'));

        // The file size limit makes every write past 4 KiB fail as a full disk would.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        // Only the soft limit is lowered, so the previous limits can be set again after the save.
        limited.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limited);
        try {
            file.Release();
            ADD_FAILURE() << "the failed save was reported as success";
        } catch (const IniWriteError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
        }
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_EQ(ReadBytes(path), old);
        if (twoNames) {
            EXPECT_EQ(ReadBytes(otherName), old);
        }
        // One entry per name the file already had: no temporary file or copy is left.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), twoNames ? 2 : 1);

        // A failed Release keeps the pending changes, so a second Release on the same object
        // writes them.
        file.Release();  // the disk has room again: the same changes now land
        EXPECT_GT(std::filesystem::file_size(path), 64u * 1024u);
        if (twoNames) {
            // With two names the save goes through the same file, so both names show the new
            // bytes.
            EXPECT_TRUE(ReadBytes(otherName) == ReadBytes(path)) << "the other name does not show the save";
        }
        std::filesystem::remove(path);
        std::filesystem::remove(otherName);
    }
}

TEST_F(IniFileTest, SavingKeepsPermissionsAndSymbolicLinks) {
    const auto path = folder_ / "s.ini";
    WriteBytes(path, "[S]\r\nk=1\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    const auto link = folder_ / "link.ini";
    std::filesystem::create_symlink(path, link);

    // Saving through the link writes its target: the link stays a link, and the target keeps its
    // 0640 mode.
    IniFile file(link);
    file.WriteInteger("S", "k", 2);
    file.Release();

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=2\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace tessarine

// A save leaves the file what it was: owner, group, mode, its other names, and
// a symbolic link as a link, also to a file that is not there yet.
#include "platform/ini/atomic_write.h"

#include "platform/ini/as_other_user.h"
#include "platform/ini/ini_errors.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <iterator>
#include <system_error>

namespace tessarine {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

constexpr std::string_view OldBytes = "[S]\r\nk=1\r\n";
constexpr std::string_view SavedBytes = "[S]\r\nk=2\r\n";

// A save as the settings dialog makes it, reduced to one key.
void Save(const std::filesystem::path& path) {
    IniFile file(path);
    file.WriteInteger("S", "k", 2);
    file.Release();
}

struct stat Status(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

std::ptrdiff_t Entries(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

class AtomicWriteTest : public ::testing::Test {
protected:
    testing::ScopedLocale locale_{testing::PointLocale()};
    TempFolder folder_;
};

// An ordinary user and another one, by numeric ids that need no entries in
// /etc/passwd or /etc/group; the user belongs to the shared group.
constexpr uid_t User = 47101;
constexpr gid_t UserGroup = 47101;
constexpr gid_t SharedGroup = 47100;
constexpr uid_t OtherUser = 47102;

TEST_F(AtomicWriteTest, AnOrdinaryUsersSaveKeepsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to other users and to become an ordinary user";
    // Anyone may create files in the folder, as in a shared folder.
    std::filesystem::permissions(folder_.Path(), std::filesystem::perms::all);
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool renamed;  // replaced by a new file, else written through the old one
    } cases[] = {
        {"own file in the shared group", User, SharedGroup, 0660, true},
        {"another member's file in the shared group", OtherUser, SharedGroup, 0660, false},
        {"another user's file that anyone may write", OtherUser, OtherUser, 0666, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder_ / "s.ini";
        WriteBytes(path, OldBytes);
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const ino_t oldFile = Status(path).st_ino;

        const auto error = testing::RunAsUser(User, UserGroup, SharedGroup, [&]() -> std::string {
            try {
                Save(path);
                return "";
            } catch (const std::exception& e) {
                return std::string("refused: ") + e.what();
            }
        });
        ASSERT_TRUE(error.has_value()) << "the child could not save as the user";
        EXPECT_EQ(*error, "");

        const struct stat saved = Status(path);
        EXPECT_EQ(ReadBytes(path), SavedBytes);
        EXPECT_EQ(saved.st_uid, c.owner);
        EXPECT_EQ(saved.st_gid, c.group);
        EXPECT_EQ(saved.st_mode & 07777, c.mode);
        EXPECT_EQ(saved.st_ino != oldFile, c.renamed);
        EXPECT_EQ(Entries(folder_.Path()), 1);
        std::filesystem::remove(path);
    }
}

// A shared folder that only its owner may add files to: the files in it that
// the user may write are saved in place; a new file there is refused.
TEST_F(AtomicWriteTest, AWritableFileInAClosedFolderIsSavedInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to other users and to become an ordinary user";
    std::filesystem::permissions(folder_.Path(),
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec);
    const auto path = folder_ / "shared.ini";
    const auto newFile = folder_ / "new.ini";
    WriteBytes(path, OldBytes);
    ASSERT_EQ(::chown(path.c_str(), OtherUser, SharedGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    const ino_t oldFile = Status(path).st_ino;

    const auto results = testing::RunAsUser(User, UserGroup, SharedGroup, [&]() -> std::string {
        std::string result;
        for (const auto& target : {path, newFile}) {
            try {
                Save(target);
                result += "saved;";
            } catch (const std::exception& e) {
                result += std::string(e.what()) + ";";
            }
        }
        return result;
    });
    ASSERT_TRUE(results.has_value()) << "the child could not save as the user";
    EXPECT_EQ(*results, "saved;Unable to write to " + newFile.string() + ";");
    EXPECT_EQ(ReadBytes(path), SavedBytes);
    EXPECT_EQ(Status(path).st_ino, oldFile);
    EXPECT_EQ(Status(path).st_uid, OtherUser);
    EXPECT_EQ(Entries(folder_.Path()), 1);
}

TEST_F(AtomicWriteTest, EveryNameOfTheFileShowsTheSave) {
    const auto path = folder_ / "s.ini";
    const auto otherName = folder_ / "other-name.ini";
    WriteBytes(path, OldBytes);
    std::filesystem::create_hard_link(path, otherName);

    Save(path);

    EXPECT_EQ(ReadBytes(path), SavedBytes);
    EXPECT_EQ(ReadBytes(otherName), SavedBytes);
    EXPECT_EQ(Status(path).st_ino, Status(otherName).st_ino);
    EXPECT_EQ(Entries(folder_.Path()), 2);
}

TEST_F(AtomicWriteTest, ALinkToAFileNotThereYetStaysALinkAndTheFileIsCreated) {
    // s.ini -> <folder>/links/hop.ini -> ../dotfiles/lamp.ini, which is missing.
    std::filesystem::create_directory(folder_ / "links");
    std::filesystem::create_directory(folder_ / "dotfiles");
    const auto path = folder_ / "s.ini";
    const auto hop = folder_ / "links" / "hop.ini";
    std::filesystem::create_symlink(hop, path);
    std::filesystem::create_symlink("../dotfiles/lamp.ini", hop);

    Save(path);

    EXPECT_EQ(std::filesystem::read_symlink(path), hop);
    EXPECT_EQ(std::filesystem::read_symlink(hop), "../dotfiles/lamp.ini");
    EXPECT_EQ(ReadBytes(folder_ / "dotfiles" / "lamp.ini"), SavedBytes);
    EXPECT_EQ(Entries(folder_.Path()), 3);
    EXPECT_EQ(Entries(folder_ / "links"), 1);
    EXPECT_EQ(Entries(folder_ / "dotfiles"), 1);
}

TEST_F(AtomicWriteTest, ALoopOfLinksIsRefused) {
    const auto path = folder_ / "a.ini";
    std::filesystem::create_symlink("b.ini", path);
    std::filesystem::create_symlink("a.ini", folder_ / "b.ini");

    IniFile file(path);
    try {
        file.WriteInteger("S", "k", 2);
        ADD_FAILURE() << "the write into a loop of links was not refused";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
    }
    // The writer refuses it as well, should the loop appear only before Release.
    try {
        WriteFileAtomically(path, SavedBytes);
        ADD_FAILURE() << "the writer followed a loop of links";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::too_many_symbolic_link_levels);
    }

    EXPECT_EQ(std::filesystem::read_symlink(path), "b.ini");
    EXPECT_EQ(std::filesystem::read_symlink(folder_ / "b.ini"), "a.ini");
    EXPECT_EQ(Entries(folder_.Path()), 2);
}

}  // namespace
}  // namespace tessarine

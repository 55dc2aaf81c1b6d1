// A save leaves the file what it was: owner, group, mode, ACL and extended
// attributes, its other names, and a symbolic link as a link, also to a file
// that is not there yet; nobody else sees its bytes while it is written, and a
// file that a rename cannot replace is saved through.
#include "platform/ini/atomic_write.h"

#include "platform/ini/as_other_user.h"
#include "platform/ini/child_process.h"
#include "platform/ini/ini_errors.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/no_unnamed_files.h"
#include "platform/ini/save_steps.h"
#include "platform/ini/test_files.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <iterator>
#include <map>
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

// The save's error, or empty.
std::string SaveOrError(const std::filesystem::path& path) {
    try {
        Save(path);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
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

// Another local user who watches the folder and opens every file that shows
// up in it reads nothing of a private file while it is saved, whichever way.
TEST_F(AtomicWriteTest, NobodyElseReadsAPrivateFileWhileItIsSaved) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become two ordinary users";
    std::filesystem::permissions(folder_.Path(), std::filesystem::perms::all);
    const auto path = folder_ / "private.ini";
    const auto otherName = folder_ / "private-other-name.ini";
    const auto stop = folder_ / "stop";
    // Large enough that each save takes a while to write.
    const std::string first(4 << 20, 'a');
    const std::string second(4 << 20, 'b');
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "in place" : "renamed");
        WriteBytes(path, first);
        ASSERT_EQ(::chown(path.c_str(), User, UserGroup), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        if (twoNames) std::filesystem::create_hard_link(path, otherName);

        testing::Child watcher([&]() -> std::string {
            if (!testing::BecomeUser(OtherUser, OtherUser, OtherUser)) return "could not become the other user";
            std::uintmax_t seen = 0;
            char buffer[65536];
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (::access(stop.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < deadline) {
                DIR* folder = ::opendir(folder_.Path().c_str());
                if (folder == nullptr) return "could not list the folder";
                while (const dirent* entry = ::readdir(folder)) {
                    const int file = ::openat(::dirfd(folder), entry->d_name, O_RDONLY | O_NONBLOCK);
                    if (file < 0) continue;
                    for (ssize_t count; (count = ::read(file, buffer, sizeof buffer)) > 0;) seen += count;
                    ::close(file);
                }
                ::closedir(folder);
            }
            return std::to_string(seen);
        });
        const auto saved = testing::RunAsUser(User, UserGroup, UserGroup, [&]() -> std::string {
            ::umask(022);
            try {
                for (int i = 0; i < 10; ++i) WriteFileAtomically(path, i % 2 == 0 ? second : first);
                return "";
            } catch (const std::exception& e) {
                return e.what();
            }
        });
        WriteBytes(stop, "");
        const auto watched = watcher.Finish();

        ASSERT_TRUE(saved.has_value()) << "the child could not save as the user";
        EXPECT_EQ(*saved, "");
        ASSERT_TRUE(watched.Exited());
        EXPECT_EQ(watched.result, "0") << "bytes of the private file read by another user";
        EXPECT_TRUE(ReadBytes(path) == first);
        EXPECT_EQ(Status(path).st_mode & 07777, 0600u);
        EXPECT_EQ(Entries(folder_.Path()), twoNames ? 3 : 2);
        std::filesystem::remove(path);
        std::filesystem::remove(otherName);
        std::filesystem::remove(stop);
    }
}

// A POSIX ACL as the kernel keeps it in system.posix_acl_access: the owner,
// one named user and the mask may read and write, the owning group only read.
std::string AccessList(uid_t namedUser) {
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    constexpr std::uint32_t NoId = 0xffffffff;
    put(2, 4);  // version
    for (const auto& [tag, permissions, id] :
         {std::tuple{0x01u, 6u, NoId}, std::tuple{0x02u, 6u, namedUser}, std::tuple{0x04u, 4u, NoId},
          std::tuple{0x10u, 6u, NoId}, std::tuple{0x20u, 0u, NoId}}) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return bytes;
}

std::map<std::string, std::string> Attributes(const std::filesystem::path& path) {
    std::map<std::string, std::string> attributes;
    char names[4096];
    const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
    for (ssize_t start = 0; start < size;) {
        const std::string name(names + start);
        char value[4096];
        const ssize_t length = ::getxattr(path.c_str(), name.c_str(), value, sizeof value);
        attributes[name] = std::string(value, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
        start += static_cast<ssize_t>(name.size()) + 1;
    }
    return attributes;
}

// The named user keeps access and the group gains none: the ACL and the other
// attributes go to the new file, or, where the user may not give one of them
// (a security label), the file is saved through.
TEST_F(AtomicWriteTest, TheAclAndOtherAttributesAreKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to set attributes and to become an ordinary user";
    std::filesystem::permissions(folder_.Path(), std::filesystem::perms::all);
    const auto path = folder_ / "s.ini";
    WriteBytes(path, OldBytes);
    const std::string acl = AccessList(OtherUser);
    if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
        ::setxattr(path.c_str(), "user.note", "lamp", 4, 0) != 0) {
        GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or user attributes";
    }
    const struct {
        const char* name;
        const char* label;  // a security attribute that only root may set
        bool renamed;
    } cases[] = {
        {"ACL and a user attribute", nullptr, true},
        {"and a security label", "security.tessarine", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, OldBytes);
        ASSERT_EQ(::chown(path.c_str(), User, SharedGroup), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0660), 0);  // the mask: the owning group only reads
        if (c.label != nullptr && ::setxattr(path.c_str(), c.label, "x", 1, 0) != 0) {
            GTEST_SKIP() << "the temporary folder's file system keeps no security attributes";
        }
        const auto before = Attributes(path);
        const ino_t oldFile = Status(path).st_ino;

        const auto error = testing::RunAsUser(User, UserGroup, SharedGroup, [&]() -> std::string {
            try {
                Save(path);
                return "";
            } catch (const std::exception& e) {
                return e.what();
            }
        });
        ASSERT_TRUE(error.has_value()) << "the child could not save as the user";
        EXPECT_EQ(*error, "");

        EXPECT_EQ(ReadBytes(path), SavedBytes);
        EXPECT_EQ(Attributes(path), before);
        EXPECT_EQ(Status(path).st_mode & 07777, 0660u);
        EXPECT_EQ(Status(path).st_gid, SharedGroup);
        EXPECT_EQ(Status(path).st_ino != oldFile, c.renamed);
        EXPECT_EQ(Entries(folder_.Path()), 1);
    }
}

// What the owner changes while the save runs: the save does its change once,
// in the saving process, after the new file is written.
void (*changeWhileSaving)(const std::filesystem::path&) = nullptr;
std::filesystem::path changedFile;

void ChangeOnce(SaveStep step) {
    if (step != SaveStep::NewFileWritten || changeWhileSaving == nullptr) return;
    changeWhileSaving(changedFile);
    changeWhileSaving = nullptr;
}

// The owner narrows the mode or the ACL of the file while a save of it runs:
// the saved file keeps the change, not what the save found at its start.
TEST_F(AtomicWriteTest, AModeOrAclChangedWhileTheSaveRunsIsKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to set an ACL naming another user and to become the owner";
    std::filesystem::permissions(folder_.Path(), std::filesystem::perms::all);
    const struct {
        const char* name;
        void (*change)(const std::filesystem::path&);
    } cases[] = {
        {"chmod 600", [](const std::filesystem::path& path) { ::chmod(path.c_str(), 0600); }},
        {"the named user taken from the ACL",
         [](const std::filesystem::path& path) { ::removexattr(path.c_str(), "system.posix_acl_access"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder_ / "s.ini";
        const auto reference = folder_ / "reference.ini";
        for (const auto& file : {path, reference}) {
            WriteBytes(file, OldBytes);
            ASSERT_EQ(::chown(file.c_str(), User, UserGroup), 0);
            ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
            const std::string acl = AccessList(OtherUser);
            if (::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
                GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
            }
        }
        c.change(reference);
        const ino_t oldFile = Status(path).st_ino;

        const auto error = testing::RunAsUser(User, UserGroup, UserGroup, [&]() -> std::string {
            changeWhileSaving = c.change;
            changedFile = path;
            SetSaveStepHook(ChangeOnce);
            return SaveOrError(path);
        });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, "");
        EXPECT_EQ(ReadBytes(path), SavedBytes);
        EXPECT_NE(Status(path).st_ino, oldFile);  // renamed over it
        EXPECT_EQ(Status(path).st_mode & 07777, Status(reference).st_mode & 07777);
        EXPECT_EQ(Attributes(path), Attributes(reference));
        std::filesystem::remove(path);
        std::filesystem::remove(reference);
    }
}

// A new file in a folder with a default ACL gets what any new file gets there,
// also where the folder takes no unnamed files.
TEST_F(AtomicWriteTest, ANewFileGetsTheFoldersDefaultAcl) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become an ordinary user";
    std::filesystem::permissions(folder_.Path(), std::filesystem::perms::all);
    std::string defaults = AccessList(OtherUser);
    if (::setxattr(folder_.Path().c_str(), "system.posix_acl_default", defaults.data(), defaults.size(), 0) != 0) {
        GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
    }
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed new file" : "named new file");
        const auto path = folder_ / "s.ini";
        const auto reference = folder_ / "reference.ini";
        const auto error = testing::RunAsUser(User, UserGroup, UserGroup, [&]() -> std::string {
            ::umask(022);
            if (!unnamed && !testing::RefuseUnnamedFiles()) return "skip";
            const int made = ::open(reference.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (made < 0) return "no reference file";
            ::close(made);
            return SaveOrError(path);
        });
        ASSERT_TRUE(error.has_value());
        if (*error == "skip") GTEST_SKIP() << "unnamed files cannot be refused here";
        EXPECT_EQ(*error, "");
        EXPECT_EQ(ReadBytes(path), SavedBytes);
        EXPECT_EQ(Status(path).st_mode & 07777, Status(reference).st_mode & 07777);
        EXPECT_EQ(Attributes(path), Attributes(reference));
        EXPECT_EQ(Entries(folder_.Path()), 2);
        std::filesystem::remove(path);
        std::filesystem::remove(reference);
    }
}

// Inode flags that a user may set go to the new file with the bytes.
TEST_F(AtomicWriteTest, InodeFlagsAreKept) {
    const auto path = folder_ / "s.ini";
    WriteBytes(path, OldBytes);
    constexpr int Flags = FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL;
    const auto flagsOf = [](const std::filesystem::path& file) {
        const int descriptor = ::open(file.c_str(), O_RDONLY);
        int flags = 0;
        if (descriptor < 0 || ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0) flags = -1;
        if (descriptor >= 0) ::close(descriptor);
        return flags;
    };
    {
        const int descriptor = ::open(path.c_str(), O_RDONLY);
        int flags = flagsOf(path) | Flags;
        const bool set = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(descriptor);
        if (!set || (flagsOf(path) & Flags) != Flags)
            GTEST_SKIP() << "the temporary folder's file system has no such flags";
    }
    Save(path);
    EXPECT_EQ(ReadBytes(path), SavedBytes);
    EXPECT_EQ(flagsOf(path) & Flags, Flags);
    EXPECT_EQ(Entries(folder_.Path()), 1);
}

// A single file mounted over another one (as containers do) cannot be
// replaced by a rename: it is saved through, in a mount namespace of its own.
TEST_F(AtomicWriteTest, AFileMountedInPlaceIsSavedThrough) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount";
    std::filesystem::create_directory(folder_ / "elsewhere");
    const auto path = folder_ / "s.ini";
    const auto mounted = folder_ / "elsewhere" / "real.ini";
    WriteBytes(path, "underneath");
    WriteBytes(mounted, OldBytes);

    testing::Child child([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(mounted.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            return "skip";
        }
        try {
            Save(path);
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    });
    const auto end = child.Finish();
    ASSERT_TRUE(end.Exited());
    if (end.result == "skip") GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(end.result, "");
    EXPECT_EQ(ReadBytes(mounted), SavedBytes);
    EXPECT_EQ(ReadBytes(path), "underneath");
    EXPECT_EQ(Entries(folder_.Path()), 2);
    EXPECT_EQ(Entries(folder_ / "elsewhere"), 1);
}

// A folder with the append-only attribute lets no name go: the file is saved
// through and no temporary file is left there for ever.
TEST_F(AtomicWriteTest, AnAppendOnlyFolderIsLeftWithNothingNew) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a folder append-only";
    const auto folder = folder_ / "append-only";
    std::filesystem::create_directory(folder);
    const auto path = folder / "s.ini";
    WriteBytes(path, OldBytes);
    const auto setFlags = [&](int flags) {
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        const bool set = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        if (descriptor >= 0) ::close(descriptor);
        return set;
    };
    if (!setFlags(FS_APPEND_FL)) GTEST_SKIP() << "the temporary folder's file system has no append-only folders";
    const ino_t oldFile = Status(path).st_ino;

    // The copy of the old bytes cannot go beside the file: it goes to a cache
    // folder of the test's own.
    testing::Child child([&]() -> std::string {
        ::setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1);
        std::string error;
        for (int i = 0; i < 3; ++i) {
            try {
                Save(path);
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        return error;
    });
    const auto end = child.Finish();
    const auto entries = Entries(folder);
    ASSERT_TRUE(setFlags(0));  // so that the folder can be removed
    ASSERT_TRUE(end.Exited());
    EXPECT_EQ(end.result, "");
    EXPECT_EQ(Entries(folder_ / "cache" / "tessarine"), 0);
    EXPECT_EQ(ReadBytes(path), SavedBytes);
    EXPECT_EQ(Status(path).st_ino, oldFile);
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace tessarine

// Two processes that save one file over and over, each into its own section,
// take turns: each finds the file whole, with its own last save and every
// section of the other and of nobody, whichever way the file is saved. A save
// that found the other one saving for longer than it waits is refused whole and
// made again, as the user would.
#include "platform/ini/save_lock.h"

#include "platform/ini/child_process.h"
#include "platform/ini/ini_errors.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/lock_holder.h"
#include "platform/ini/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace tessarine {
namespace {

using testing::LockHolder;
using testing::LockKind;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

constexpr uid_t Owner = 65534;
constexpr uid_t Reader = 1234;

// Far beyond any wait of a save, far below the half minute a save once
// waited for a lock that anyone could take.
constexpr auto Frozen = std::chrono::seconds(5);

// A save as the settings dialog makes it, reduced to one key: its error, or
// empty; how long it took.
std::string Save(const std::filesystem::path& path, std::chrono::steady_clock::duration& took) {
    testing::ScopedLocale locale(testing::PointLocale());
    const auto start = std::chrono::steady_clock::now();
    try {
        IniFile file(path);
        file.WriteInteger("S", "k", 2);
        file.Release();
    } catch (const std::exception& e) {
        took = std::chrono::steady_clock::now() - start;
        return e.what();
    }
    took = std::chrono::steady_clock::now() - start;
    return "";
}

constexpr int Saves = 100;

// The section that neither process writes: 14 KB in 140 keys.
constexpr int NobodysKeys = 140;
const std::string NobodysValue(100, 'z');

bool NobodysSectionIsWhole(IniFile& file) {
    for (int key = 0; key < NobodysKeys; ++key) {
        if (file.ReadString("Nobody", "k" + std::to_string(key), "") != NobodysValue) return false;
    }
    return true;
}

// Saves `Saves` times; the first broken rule found, or empty.
std::string SaveOverAndOver(const std::filesystem::path& path, int self) {
    testing::ScopedLocale locale(testing::PointLocale());
    const std::string mine = "P" + std::to_string(self);
    const std::string theOthers = "P" + std::to_string(1 - self);
    int othersLast = -1;
    int refused = 0;
    for (int save = 0; save < Saves; ++save) {
        try {
            IniFile file(path);
            file.WriteString(mine, "body", std::string(100 + save % 7, static_cast<char>('a' + self)));
            // Read under the lock that the write took.
            if (!NobodysSectionIsWhole(file)) return "the section of nobody is not whole";
            if (file.ReadInteger(mine, "save", -1) != save - 1) return "my last save is lost";
            const int others = file.ReadInteger(theOthers, "save", -1);
            if (others < othersLast) return "the other's last save is lost";
            othersLast = others;
            file.WriteInteger(mine, "save", save);
            file.Release();
        } catch (const FileBeingSavedError&) {
            if (++refused > 100 * Saves) return "never saved while the other saves";
            --save;
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    return "";
}

TEST(SaveLockTest, TwoProcessesSavingOneFileTakeTurns) {
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "saved through the file" : "renamed over it");
        TempFolder folder;
        const auto path = folder / "s.ini";
        std::string nobodys = "[Nobody]\r\n";
        for (int key = 0; key < NobodysKeys; ++key) nobodys += "k" + std::to_string(key) + "=" + NobodysValue + "\r\n";
        WriteBytes(path, nobodys);
        if (twoNames) std::filesystem::create_hard_link(path, folder / "other-name.ini");

        testing::Child first([&] { return SaveOverAndOver(path, 0); });
        testing::Child second([&] { return SaveOverAndOver(path, 1); });
        const auto firstEnd = first.Finish();
        const auto secondEnd = second.Finish();
        ASSERT_TRUE(firstEnd.Exited());
        ASSERT_TRUE(secondEnd.Exited());
        EXPECT_EQ(firstEnd.result, "");
        EXPECT_EQ(secondEnd.result, "");

        IniFile file(path);
        EXPECT_TRUE(NobodysSectionIsWhole(file));
        EXPECT_EQ(file.ReadInteger("P0", "save", -1), Saves - 1);
        EXPECT_EQ(file.ReadInteger("P1", "save", -1), Saves - 1);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), twoNames ? 2 : 1);
    }
}

// Another user who may only read the file locks it, or its folder, every way
// a reader can: the owner's save goes on at once, whichever way it goes.
TEST(SaveLockTest, AReadersLockNeitherDelaysNorRefusesASave) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become the owner and another user";
    const struct {
        const char* name;
        LockKind kind;
        bool onFolder;  // the file is new: the reader locks its folder
        bool twoNames;  // saved through the file
    } cases[] = {
        {"flock on the file", LockKind::Flock, false, false},
        {"flock on a file saved through", LockKind::Flock, false, true},
        {"read lock on the file", LockKind::ReadLock, false, false},
        {"read lock on a file saved through", LockKind::ReadLock, false, true},
        {"process read lock on the file", LockKind::PosixRead, false, false},
        {"process read lock on a file saved through", LockKind::PosixRead, false, true},
        {"flock on the folder of a new file", LockKind::Flock, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_EQ(::chown(folder.Path().c_str(), Owner, Owner), 0);
        const auto path = folder / "s.ini";
        if (!c.onFolder) {
            WriteBytes(path, "[S]\r\nk=1\r\n");
            ASSERT_EQ(::chown(path.c_str(), Owner, Owner), 0);
            ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
            if (c.twoNames) std::filesystem::create_hard_link(path, folder / "other-name.ini");
        }
        LockHolder reader(c.onFolder ? folder.Path() : path, c.kind, Reader);
        ASSERT_TRUE(reader.Held());

        std::chrono::steady_clock::duration took{};
        const auto error =
            testing::RunAsUser(Owner, Owner, Owner, [&] { return Save(path, took) + (took > Frozen ? "slow" : ""); });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, "");
        EXPECT_EQ(ReadBytes(path), "[S]\r\nk=2\r\n");
    }
}

// Another save that holds the file past the wait (a second instance stopped
// while it saves): the save and an open are refused at once, saying so, with
// the file as it was, and the save goes through once the other lets go.
TEST(SaveLockTest, AnotherSaveHoldingTheFileRefusesPlainlyAndNothingIsLost) {
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "saved through the file" : "renamed over it");
        TempFolder folder;
        const auto path = folder / "s.ini";
        WriteBytes(path, "[S]\r\nk=1\r\n");
        if (twoNames) std::filesystem::create_hard_link(path, folder / "other-name.ini");
        LockHolder otherSave(path, LockKind::WriteLock);
        ASSERT_TRUE(otherSave.Held());

        std::chrono::steady_clock::duration took{};
        EXPECT_EQ(Save(path, took), FileBeingSavedError(path, true).what());
        EXPECT_LT(took, Frozen);
        EXPECT_EQ(ReadBytes(path), "[S]\r\nk=1\r\n");

        // An open waits no longer either: it cannot tell what the other
        // save has written so far.
        const auto start = std::chrono::steady_clock::now();
        try {
            IniFile file(path);
            file.ReadInteger("S", "k", 0);
            ADD_FAILURE() << "opened while another program saves";
        } catch (const FileBeingSavedError& e) {
            EXPECT_STREQ(e.what(), FileBeingSavedError(path, false).what());
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, Frozen);

        otherSave.Release();
        EXPECT_EQ(Save(path, took), "");
        EXPECT_EQ(ReadBytes(path), "[S]\r\nk=2\r\n");
    }
}

}  // namespace
}  // namespace tessarine

// A save killed at any step leaves the old or the new bytes whole on the disk:
// in the file, or, while a file is changed in place, in the copy beside it.
// Only that copy may be left; the new file of a rename has no name until it is
// complete where the file system allows. The next open of the file, by an
// ordinary user, undoes or finishes the save, removes what it left and says
// so; the next save finds nothing left to do.
#include "platform/ini/save_steps.h"

#include "platform/ini/as_other_user.h"
#include "platform/ini/child_process.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/no_unnamed_files.h"
#include "platform/ini/test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace tessarine {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

SaveStep killAt{};

void KillAtTheChosenStep(SaveStep step) {
    if (step == killAt) ::raise(SIGKILL);
}

bool FolderTakesUnnamedFiles(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

std::vector<std::filesystem::path> OtherFiles(const std::filesystem::path& folder,
                                              const std::vector<std::filesystem::path>& known) {
    std::vector<std::filesystem::path> others;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (std::find(known.begin(), known.end(), entry.path()) == known.end()) others.push_back(entry.path());
    }
    return others;
}

const struct KillCase {
    const char* name;
    SaveStep step;
    bool twoNames;  // saved through the file, else renamed over it
    bool oldBytesStay;
    bool copyLeft;      // a complete copy of the old bytes stays beside the file
    bool oldAfterOpen;  // the next open finds the save undone, else finished
} Cases[] = {
    {"new file written", SaveStep::NewFileWritten, false, true, false, true},
    {"new file named", SaveStep::NewFileNamed, false, true, false, true},
    {"renamed", SaveStep::NewFileInPlace, false, false, false, false},
    {"old bytes copied, the copy not named", SaveStep::OldBytesCopyWritten, true, true, false, true},
    {"old bytes copied", SaveStep::OldBytesCopied, true, true, true, true},
    {"new bytes written over the old", SaveStep::NewBytesWritten, true, false, true, true},
    {"new bytes on the disk", SaveStep::NewBytesSynced, true, false, true, false},
};

// The file before the save: the save cuts it to a fraction, so the new bytes
// written over the old ones leave a file that is neither.
const std::string OldBytes = "[Old]\r\nk=" + std::string(300 * 1024, 'o') + "\r\n[S]\r\nk=1\r\n";
const std::string SavedBytes = "[S]\r\nk=2\r\n";

// Kills a save of SavedBytes over the file at the step, where the folder takes
// unnamed files or not; whether it was killed.
bool KillSaveAt(const std::filesystem::path& path, SaveStep step, bool unnamedFiles = true) {
    killAt = step;
    testing::Child child([&]() -> std::string {
        testing::ScopedLocale locale(testing::PointLocale());
        if (!unnamedFiles && !testing::RefuseUnnamedFiles()) return "unnamed files not refused";
        SetSaveStepHook(KillAtTheChosenStep);
        IniFile file(path);
        file.EraseSection("Old");
        file.WriteInteger("S", "k", 2);
        file.Release();
        return "not killed";
    });
    return child.Finish().Killed();
}

// Runs the step as the user, or as ourselves where we are no root; what it
// wrote to standard error, or its own error.
std::string StandardErrorOf(uid_t user, const std::function<void()>& step) {
    const auto run = [&]() -> std::string {
        std::FILE* said = std::tmpfile();
        if (said == nullptr || ::dup2(::fileno(said), STDERR_FILENO) < 0) return "no standard error";
        try {
            step();
        } catch (const std::exception& e) {
            return std::string("refused: ") + e.what();
        }
        std::fflush(stderr);
        std::rewind(said);
        std::string text;
        for (int c; (c = std::fgetc(said)) != EOF;) text += static_cast<char>(c);
        return text;
    };
    if (::geteuid() != 0) return testing::Child(run).Finish().result;
    return testing::RunAsUser(user, user, user, run).value_or("the user could not run it");
}

TEST(SaveStepsTest, TheNextOpenUndoesOrFinishesAKilledSaveAndTheNextSaveFindsNothing) {
    constexpr uid_t User = 65534;
    for (const auto& [c, unnamedFiles] : [] {
             std::vector<std::pair<KillCase, bool>> all;
             for (const auto& c : Cases) {
                 for (const bool unnamed : {true, false}) all.emplace_back(c, unnamed);
             }
             return all;
         }()) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(unnamedFiles ? "unnamed new files" : "only named new files");
        TempFolder folder;
        const auto path = folder / "s.ini";
        const auto otherName = folder / "other-name.ini";
        WriteBytes(path, OldBytes);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(folder.Path().c_str(), User, User), 0);
            ASSERT_EQ(::chown(path.c_str(), User, User), 0);
        }
        if (c.twoNames) std::filesystem::create_hard_link(path, otherName);
        ASSERT_EQ(StandardErrorOf(User,
                                  [&] {
                                      if (!KillSaveAt(path, c.step, unnamedFiles))
                                          throw std::runtime_error("not killed");
                                  }),
                  "");
        const bool leftSomething = !OtherFiles(folder.Path(), {path, otherName}).empty();

        const std::string opened = StandardErrorOf(User, [&] {
            testing::ScopedLocale locale(testing::PointLocale());
            IniFile file(path);
            file.ReadInteger("S", "k", 0);
        });
        EXPECT_TRUE(ReadBytes(path) == (c.oldAfterOpen ? OldBytes : SavedBytes));
        EXPECT_TRUE(OtherFiles(folder.Path(), {path, otherName}).empty());
        EXPECT_EQ(std::count(opened.begin(), opened.end(), '\n'), leftSomething ? 1 : 0) << opened;
        if (leftSomething) {
            EXPECT_NE(opened.find(path.string()), std::string::npos) << opened;
        }

        const std::string saved = StandardErrorOf(User, [&] {
            testing::ScopedLocale locale(testing::PointLocale());
            IniFile file(path);
            file.EraseSection("Old");
            file.WriteInteger("S", "k", 2);
            file.Release();
        });
        EXPECT_EQ(saved, "");
        EXPECT_EQ(ReadBytes(path), SavedBytes);
        EXPECT_TRUE(OtherFiles(folder.Path(), {path, otherName}).empty());
    }
}

TEST(SaveStepsTest, AKilledSaveLeavesTheOldOrTheNewBytesWhole) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder / "s.ini";
        const auto otherName = folder / "other-name.ini";
        const std::string& old = OldBytes;
        const std::string& saved = SavedBytes;
        WriteBytes(path, old);
        ::chmod(path.c_str(), 0640);
        if (c.twoNames) std::filesystem::create_hard_link(path, otherName);

        ASSERT_TRUE(KillSaveAt(path, c.step));

        const std::string now = ReadBytes(path);
        if (c.oldBytesStay) {
            EXPECT_TRUE(now == old) << "the file holds " << now.size() << " bytes";
        } else if (c.step == SaveStep::NewBytesWritten) {
            EXPECT_EQ(now.substr(0, saved.size()), saved);  // the length is not cut yet: the copy counts
        } else {
            EXPECT_EQ(now, saved);
        }
        EXPECT_EQ(std::filesystem::status(path).permissions(), static_cast<std::filesystem::perms>(0640));
        const auto others = OtherFiles(folder.Path(), {path, otherName});
        if (c.copyLeft) {
            ASSERT_EQ(others.size(), 1u);
            EXPECT_TRUE(ReadBytes(others[0]) == old);
            EXPECT_EQ(std::filesystem::status(others[0]).permissions(),
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        } else if (c.step == SaveStep::NewFileNamed) {
            // Named only once complete: what a kill there can leave is the
            // whole new file, as private as the old one.
            ASSERT_LE(others.size(), 1u);
            for (const auto& other : others) {
                EXPECT_EQ(ReadBytes(other), saved);
                EXPECT_EQ(std::filesystem::status(other).permissions(), static_cast<std::filesystem::perms>(0640));
            }
        } else if (FolderTakesUnnamedFiles(folder.Path())) {
            EXPECT_TRUE(others.empty()) << others.front();
        } else {
            ASSERT_LE(others.size(), 1u);  // a named new file, owner-only
            for (const auto& other : others) {
                EXPECT_EQ(std::filesystem::status(other).permissions(),
                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            }
        }
    }
}

}  // namespace
}  // namespace tessarine

// A save killed at any step leaves the old or the new bytes whole on the disk:
// in the file, or, while a file is changed in place, in the copy beside it.
// Only that copy may be left; the new file of a rename has no name until it is
// complete where the file system allows.
#include "platform/ini/save_steps.h"

#include "platform/ini/child_process.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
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

TEST(SaveStepsTest, AKilledSaveLeavesTheOldOrTheNewBytesWhole) {
    const struct {
        const char* name;
        SaveStep step;
        bool twoNames;  // saved through the file, else renamed over it
        bool oldBytesStay;
        bool copyLeft;  // a complete copy of the old bytes stays beside the file
    } cases[] = {
        {"new file written", SaveStep::NewFileWritten, false, true, false},
        {"new file named", SaveStep::NewFileNamed, false, true, false},
        {"renamed", SaveStep::NewFileInPlace, false, false, false},
        {"old bytes copied", SaveStep::OldBytesCopied, true, true, true},
        {"new bytes written over the old", SaveStep::NewBytesWritten, true, false, true},
        {"new bytes on the disk", SaveStep::NewBytesSynced, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder / "s.ini";
        const auto otherName = folder / "other-name.ini";
        // The save cuts the file to a fraction, so the new bytes written over
        // the old ones leave a file that is neither.
        const std::string old = "[Old]\r\nk=" + std::string(300 * 1024, 'o') + "\r\n[S]\r\nk=1\r\n";
        const std::string saved = "[S]\r\nk=2\r\n";
        WriteBytes(path, old);
        ::chmod(path.c_str(), 0640);
        if (c.twoNames) std::filesystem::create_hard_link(path, otherName);

        killAt = c.step;
        testing::Child child([&]() -> std::string {
            testing::ScopedLocale locale(testing::PointLocale());
            SetSaveStepHook(KillAtTheChosenStep);
            IniFile file(path);
            file.EraseSection("Old");
            file.WriteInteger("S", "k", 2);
            file.Release();
            return "not killed";
        });
        const auto end = child.Finish();
        ASSERT_TRUE(end.Killed()) << end.result;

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

// A save through the file that fails part way leaves the old bytes whole: in
// the file, or, where even they could not be written back, in a copy that the
// error names; a file size limit is an error, not the end of the program.
#include "platform/ini/in_place_write.h"

#include "platform/ini/child_process.h"
#include "platform/ini/ini_errors.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/save_steps.h"
#include "platform/ini/test_files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <exception>
#include <iterator>
#include <optional>

namespace tessarine {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

std::ptrdiff_t Entries(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

// A settings file of about `size` bytes.
std::string SettingsOfSize(std::size_t size) { return "[Old]\r\nk=" + std::string(size, 'o') + "\r\n"; }

void FailToRestore(SaveStep step) {
    if (step == SaveStep::RestoringOldBytes) throw std::system_error(EIO, std::generic_category(), "write");
}

TEST(InPlaceWriteTest, AFailurePartWayLeavesTheOldBytesWhole) {
    constexpr rlim_t Limit = 100 * 1024;
    const struct {
        const char* name;
        std::size_t oldSize;
        bool failToRestore;  // the old bytes cannot be written back either
    } cases[] = {
        // The copy of the old bytes is made, the new ones stop at the limit
        // and the old ones go back.
        {"new bytes past the file size limit", 60 * 1024, false},
        // Not even a copy of the old bytes fits: nothing is changed.
        {"a file already past the limit", 120 * 1024, false},
        // The copy stays and the error names it.
        {"old bytes that cannot go back", 60 * 1024, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TempFolder cache;
        const auto path = folder / "s.ini";
        const std::string old = SettingsOfSize(c.oldSize);
        WriteBytes(path, old);
        std::filesystem::create_hard_link(path, folder / "other-name.ini");  // saved through

        testing::Child child([&]() -> std::string {
            testing::ScopedLocale locale(testing::PointLocale());
            ::setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
            std::signal(SIGXFSZ, SIG_DFL);  // as the program starts
            const rlimit limit{Limit, Limit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no limit";
            if (c.failToRestore) SetSaveStepHook(FailToRestore);
            try {
                IniFile file(path);
                file.EraseSection("Old");  // changes the old bytes from the first on
                file.WriteString("New", "k", std::string(150 * 1024, 'n'));
                file.Release();
                return "saved";
            } catch (const std::exception& e) {
                return e.what();
            }
        });
        const auto end = child.Finish();
        ASSERT_TRUE(end.Exited()) << "the saving process did not live through the save, status " << end.status;
        if (!c.failToRestore) {
            EXPECT_EQ(end.result, "Unable to write to " + path.string());
            EXPECT_TRUE(ReadBytes(path) == old);
            EXPECT_EQ(Entries(folder.Path()), 2);
        } else {
            const std::string prefix = "Unable to write to " + path.string() + "; its old content is kept in ";
            ASSERT_EQ(end.result.substr(0, prefix.size()), prefix);
            const std::filesystem::path copy = end.result.substr(prefix.size());
            EXPECT_EQ(copy.parent_path(), folder.Path());
            EXPECT_TRUE(ReadBytes(copy) == old);
            EXPECT_EQ(std::filesystem::status(copy).permissions(),
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            EXPECT_EQ(Entries(folder.Path()), 3);
        }
    }
}

}  // namespace
}  // namespace tessarine

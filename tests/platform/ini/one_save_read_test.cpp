// An open while another program saves the same file in place reads one save's
// bytes whole, never a mix of two: a reader who may only read the file, and
// one who may write it too.
#include "platform/ini/one_save_read.h"

#include "platform/ini/as_other_user.h"
#include "platform/ini/child_process.h"
#include "platform/ini/ini_errors.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tessarine {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

constexpr uid_t Owner = 65534;
constexpr uid_t Reader = 1234;
constexpr int Saves = 200;

// What save n writes: its number before and after a body whose length and
// letter change with it, so that any mix of two saves shows.
std::string Body(int save) { return std::string(200 + (save % 5) * 300, static_cast<char>('a' + save % 26)); }

std::string SaveOverAndOver(const std::filesystem::path& path) {
    testing::ScopedLocale locale(testing::PointLocale());
    for (int save = 0; save < Saves;) {
        try {
            IniFile file(path);
            file.WriteInteger("S", "first", save);
            file.WriteString("S", "body", Body(save));
            file.WriteInteger("S", "last", save);
            file.Release();
            ++save;
        } catch (const FileBeingSavedError&) {
            // the writing reader held the file: save again
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    return "";
}

// Opens the file until the saver ends; the first mixed read, or how many reads
// there were.
std::string ReadWhileSaved(const std::filesystem::path& path, const std::filesystem::path& done) {
    testing::ScopedLocale locale(testing::PointLocale());
    int reads = 0;
    while (!std::filesystem::exists(done)) {
        try {
            IniFile file(path);
            const int first = file.ReadInteger("S", "first", -1);
            const std::string body = file.ReadString("S", "body", "");
            const int last = file.ReadInteger("S", "last", -1);
            if (first != last || body != Body(first)) {
                return "a mix: first " + std::to_string(first) + ", last " + std::to_string(last) + ", body of " +
                       std::to_string(body.size());
            }
            ++reads;
        } catch (const FileBeingSavedError&) {
            // waited its while for a stopped saver: open again
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    return "reads " + std::to_string(reads);
}

TEST(OneSaveReadTest, AnOpenDuringSavesInPlaceReadsOneSaveWhole) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become the owner and another user";
    TempFolder folder;
    ASSERT_EQ(::chown(folder.Path().c_str(), Owner, Owner), 0);
    const auto path = folder / "s.ini";
    const auto done = folder / "done";
    WriteBytes(path, "[S]\r\nfirst=0\r\nbody=" + Body(0) + "\r\nlast=0\r\n");
    std::filesystem::create_hard_link(path, folder / "other-name.ini");  // saved in place
    ASSERT_EQ(::chown(path.c_str(), Owner, Owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

    const auto asUser = [](uid_t user, const std::function<std::string()>& step) {
        return [user, step] { return testing::BecomeUser(user, user, user) ? step() : "could not become the user"; };
    };
    testing::Child readingOnly(asUser(Reader, [&] { return ReadWhileSaved(path, done); }));
    testing::Child mayWrite(asUser(Owner, [&] { return ReadWhileSaved(path, done); }));
    testing::Child saver(asUser(Owner, [&] { return SaveOverAndOver(path); }));
    const auto saved = saver.Finish();
    WriteBytes(done, "");
    const auto read = readingOnly.Finish();
    const auto written = mayWrite.Finish();
    EXPECT_EQ(saved.result, "");
    EXPECT_TRUE(read.result.starts_with("reads ")) << read.result;        // the reader who may only read
    EXPECT_TRUE(written.result.starts_with("reads ")) << written.result;  // the one who may write
}

}  // namespace
}  // namespace tessarine

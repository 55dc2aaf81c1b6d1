// Two processes that save one file over and over, each into its own section,
// take turns: each finds the file whole, with its own last save and every
// section of the other and of nobody, whichever way the file is saved.
#include "platform/ini/save_lock.h"

#include "platform/ini/child_process.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace tessarine {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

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

}  // namespace
}  // namespace tessarine

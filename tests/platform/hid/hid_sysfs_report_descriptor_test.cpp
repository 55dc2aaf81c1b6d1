/*
 * Tests that ReadSysfsReportDescriptor, given a device node path and a sysfs root, returns the
 * bytes of that node's class/hidraw/<name>/device/report_descriptor file. It returns an empty
 * vector for a node with no such entry, a non-hidraw node or an empty path. The fixture builds
 * this tree in a fresh temporary folder for each test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/hid/system/sysfs_report_descriptor.h"

namespace tessarine {
namespace {

namespace fs = std::filesystem;

class SysfsReportDescriptor : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessarine-sysfs-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, so pattern then names the folder it created.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Root = pattern;
        const fs::path device = Root / "class" / "hidraw" / "hidraw3" / "device";
        fs::create_directories(device);
        std::ofstream(device / "report_descriptor", std::ios::binary).write("\x06\x00\xFF\x09\x01", 5);
    }
    void TearDown() override { fs::remove_all(Root); }

    fs::path Root;
};

TEST_F(SysfsReportDescriptor, ReadsTheBytesOfTheNodesDescriptor) {
    EXPECT_EQ(ReadSysfsReportDescriptor("/dev/hidraw3", Root),
              (std::vector<std::uint8_t>{0x06, 0x00, 0xFF, 0x09, 0x01}));
}

TEST_F(SysfsReportDescriptor, GivesNothingForAMissingOrForeignNode) {
    EXPECT_TRUE(ReadSysfsReportDescriptor("/dev/hidraw4", Root).empty());
    EXPECT_TRUE(ReadSysfsReportDescriptor("/dev/input/event3", Root).empty());
    EXPECT_TRUE(ReadSysfsReportDescriptor("", Root).empty());
}

}  // namespace
}  // namespace tessarine

/*
 * Reads a hidraw node's report descriptor from a sysfs tree whose root is passed in;
 * ReadReportDescriptor fixes that root to /sys.
 */
#include "platform/hid/system/sysfs_report_descriptor.h"

#include <fstream>
#include <iterator>

#include "platform/hid/hid_system.h"

namespace tessarine {

std::vector<std::uint8_t> ReadSysfsReportDescriptor(const std::string& devicePath,
                                                    const std::filesystem::path& sysfsRoot) {
    const std::string node = std::filesystem::path(devicePath).filename().string();
    // rfind at position 0 tests for a prefix: only file names beginning with hidraw are looked up.
    if (node.rfind("hidraw", 0) != 0) return {};
    std::ifstream file(sysfsRoot / "class" / "hidraw" / node / "device" / "report_descriptor", std::ios::binary);
    if (!file) return {};
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A read error returns empty rather than a partial descriptor.
    if (file.bad()) return {};
    return bytes;
}

std::vector<std::uint8_t> ReadReportDescriptor(const std::string& devicePath) {
    return ReadSysfsReportDescriptor(devicePath, "/sys");
}

}  // namespace tessarine

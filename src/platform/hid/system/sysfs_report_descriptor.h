#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessarine {

// The report descriptor the kernel keeps for a hidraw node: devicePath
// "/dev/hidraw3" is read from <sysfsRoot>/class/hidraw/hidraw3/device/report_descriptor.
// Empty when the path names no hidraw node or the file cannot be read.
std::vector<std::uint8_t> ReadSysfsReportDescriptor(const std::string& devicePath,
                                                    const std::filesystem::path& sysfsRoot);

}  // namespace tessarine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the HID device controller needs of the operating system beside hidapi.
// The controller's library declares these and does not define them: a program
// links tessarine_platform_hid_system (udev and sysfs), a test links the
// scripted stand-in tessarine_fake_hidapi, which also defines the hidapi calls.

namespace tessarine {

// One device event: a node added, removed, or otherwise changed.
struct TDeviceNotice {
    enum class TAction { Add, Remove, Other };
    TAction Action = TAction::Other;
    std::string Node;  // the device node, as hidapi gives it as a path
};

// A source of device notices: its descriptor becomes readable when HID
// devices may have come or gone; Drain takes every pending notice, oldest
// first, so the descriptor stops being readable.
class TDeviceNoticeMonitor {
public:
    virtual ~TDeviceNoticeMonitor() = default;
    virtual int Descriptor() const = 0;
    virtual std::vector<TDeviceNotice> Drain() = 0;
};

// Null when the system offers no device notices; the controller then sees
// only the devices present at its first scan.
std::unique_ptr<TDeviceNoticeMonitor> OpenDeviceNoticeMonitor();

// The HID report descriptor of the device that hidapi lists at devicePath;
// empty when it cannot be read.
std::vector<std::uint8_t> ReadReportDescriptor(const std::string& devicePath);

}  // namespace tessarine

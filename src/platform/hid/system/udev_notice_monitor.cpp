/*
 * Supplies device notices from udev. OpenDeviceNoticeMonitor creates a context and a monitor
 * limited to the hidraw subsystem, makes its descriptor non-blocking and wraps both in
 * TUdevNoticeMonitor, which owns and releases them. Drain turns each received device into a notice
 * carrying its action and node.
 */
#include <fcntl.h>
#include <libudev.h>

#include <string>
#include <vector>

#include "platform/hid/hid_system.h"

namespace tessarine {
namespace {

// Null becomes an empty string, so a device with no node or action still yields a notice.
std::string TextOf(const char* text) { return text ? text : ""; }

TDeviceNotice::TAction ActionOf(const char* action) {
    const std::string name = TextOf(action);
    if (name == "add") return TDeviceNotice::TAction::Add;
    if (name == "remove") return TDeviceNotice::TAction::Remove;
    // Any other action, a change for example, maps to Other.
    return TDeviceNotice::TAction::Other;
}

// Watches the udev daemon's events of the hidraw subsystem. The daemon's
// events (not the kernel's) are taken, so a node's access rights are set
// by the time its notice arrives.
class TUdevNoticeMonitor final : public TDeviceNoticeMonitor {
public:
    TUdevNoticeMonitor(udev* context, udev_monitor* monitor) : context_(context), monitor_(monitor) {}
    ~TUdevNoticeMonitor() override {
        udev_monitor_unref(monitor_);
        udev_unref(context_);
    }
    TUdevNoticeMonitor(const TUdevNoticeMonitor&) = delete;
    TUdevNoticeMonitor& operator=(const TUdevNoticeMonitor&) = delete;

    int Descriptor() const override { return udev_monitor_get_fd(monitor_); }

    std::vector<TDeviceNotice> Drain() override {
        std::vector<TDeviceNotice> notices;
        // With the descriptor non-blocking, receiving returns null once no event is pending, which
        // ends the loop.
        while (udev_device* device = udev_monitor_receive_device(monitor_)) {
            notices.push_back({ActionOf(udev_device_get_action(device)), TextOf(udev_device_get_devnode(device))});
            udev_device_unref(device);
        }
        return notices;
    }

private:
    udev* context_;
    udev_monitor* monitor_;
};

}  // namespace

std::unique_ptr<TDeviceNoticeMonitor> OpenDeviceNoticeMonitor() {
    udev* context = udev_new();
    if (!context) return nullptr;
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        // Releases whatever was already made before returning null on any failed step.
        if (monitor) udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    // Drain must never block the GUI thread.
    const int fd = udev_monitor_get_fd(monitor);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return std::make_unique<TUdevNoticeMonitor>(context, monitor);
}

}  // namespace tessarine

// The controller's system functions, answered from the scripted devices.
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/hid/fake_hidapi/fake_bus.h"
#include "platform/hid/hid_system.h"

namespace tessarine {
namespace {

using fake_hidapi::Bus;

// Becomes readable at every RaiseNotice, as the udev monitor does at every event.
class TFakeNoticeMonitor final : public TDeviceNoticeMonitor {
public:
    // Each monitor gets its own non-blocking eventfd starting at 0 and registers it so QueueNotice
    // and RaiseNotice reach it; its queue is created on first use.
    TFakeNoticeMonitor() : descriptor_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        std::lock_guard lock(Bus().Mutex);
        Bus().MonitorDescriptors.push_back(descriptor_);
    }
    // Unregisters and drops its queue under the lock before closing, so RaiseNotice never writes
    // to a closed descriptor.
    ~TFakeNoticeMonitor() override {
        {
            std::lock_guard lock(Bus().Mutex);
            std::erase(Bus().MonitorDescriptors, descriptor_);
            Bus().PendingNotices.erase(descriptor_);
        }
        close(descriptor_);
    }
    TFakeNoticeMonitor(const TFakeNoticeMonitor&) = delete;
    TFakeNoticeMonitor& operator=(const TFakeNoticeMonitor&) = delete;

    int Descriptor() const override { return descriptor_; }

    std::vector<TDeviceNotice> Drain() override {
        std::uint64_t raised = 0;
        std::lock_guard lock(Bus().Mutex);
        // Reading resets the eventfd counter, so NoticesTaken counts drains that found a raise,
        // not events; with nothing raised the non-blocking read fails and queued events are still
        // returned.
        if (read(descriptor_, &raised, sizeof raised) == sizeof raised && raised > 0) ++Bus().NoticesTaken;
        // Exchanging with an empty vector returns each queued event exactly once.
        return std::exchange(Bus().PendingNotices[descriptor_], {});
    }

private:
    int descriptor_;
};

}  // namespace

std::unique_ptr<TDeviceNoticeMonitor> OpenDeviceNoticeMonitor() { return std::make_unique<TFakeNoticeMonitor>(); }

// Empty means an unreadable descriptor or an unknown path.
std::vector<std::uint8_t> ReadReportDescriptor(const std::string& devicePath) {
    std::lock_guard lock(Bus().Mutex);
    const auto device = Bus().Find(devicePath);
    return device ? device->Description.ReportDescriptor : std::vector<std::uint8_t>{};
}

}  // namespace tessarine

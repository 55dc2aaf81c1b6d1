/*
 * Keeps one process-wide scripted HID bus behind a single mutex and offers the test-side calls
 * that script and inspect it. Scripting calls add and remove device states, queue input reports
 * onto open handles and wake the notice monitors' descriptors; the fake hidapi and system calls
 * read and change the same state. A removed device is only marked absent and never dropped before
 * Reset, so Find can still reach its counters and written reports. Changed is notified on removal,
 * input queueing, reads and closes, so blocked waits here and in hid_read_timeout recheck their
 * conditions.
 */
#include "platform/hid/fake_hidapi/fake_bus.h"

#include <unistd.h>

#include <algorithm>

namespace tessarine::fake_hidapi {

TFakeBus& Bus() {
    // A function-local static is built on first use, so the bus and its mutex exist before any
    // caller locks them, whatever the order of static initialisation.
    static TFakeBus bus;
    return bus;
}

// Scans every device so that a present one wins over removed ones at the same path. With no
// present one, found ends as the last one added there; for a path removed and then re-added, the
// re-added entry is returned.
std::shared_ptr<TFakeDeviceState> TFakeBus::Find(const std::string& path) const {
    std::shared_ptr<TFakeDeviceState> found;
    for (const auto& device : Devices) {
        if (device->Description.Path != path) continue;
        if (device->Present) return device;
        found = device;
    }
    return found;
}

void TFakeBus::QueueNotice(TDeviceNotice::TAction action, const std::string& path) {
    // Each monitor gets its own copy, so draining one monitor leaves the others' queues intact;
    // with no monitor open, the event is dropped.
    for (const int descriptor : MonitorDescriptors) PendingNotices[descriptor].push_back({action, path});
}

void Reset() {
    std::lock_guard lock(Bus().Mutex);
    Bus().Devices.clear();
    // Only empties each monitor's queue and keeps its entry; MonitorDescriptors and Handles are
    // left as they are, so open monitors stay registered and open handles keep their shared device
    // state alive.
    for (auto& [descriptor, notices] : Bus().PendingNotices) notices.clear();
    Bus().NextNode = 0;
    Bus().NoticesTaken = 0;
}

std::string AddDevice(TFakeDevice description) {
    std::lock_guard lock(Bus().Mutex);
    // Automatic paths count up from 0 after each Reset; an explicit path does not advance
    // NextNode.
    if (description.Path.empty()) description.Path = "/dev/hidraw" + std::to_string(Bus().NextNode++);
    auto device = std::make_shared<TFakeDeviceState>();
    device->Description = std::move(description);
    Bus().Devices.push_back(device);
    Bus().QueueNotice(TDeviceNotice::TAction::Add, device->Description.Path);
    return device->Description.Path;
}

void RemoveDevice(const std::string& path) {
    std::lock_guard lock(Bus().Mutex);
    // A path that is unknown or already removed queues nothing, so a repeated removal gives one
    // remove event.
    if (const auto device = Bus().Find(path); device && device->Present) {
        device->Present = false;
        Bus().QueueNotice(TDeviceNotice::TAction::Remove, path);
    }
    // Wakes blocked readers so they see Present false and return -1.
    Bus().Changed.notify_all();
}

void SetOpenable(const std::string& path, bool openable) {
    std::lock_guard lock(Bus().Mutex);
    if (const auto device = Bus().Find(path)) device->Description.Openable = openable;
}

void QueueInputReport(const std::string& path, std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(Bus().Mutex);
    const auto device = Bus().Find(path);
    // Only handles open now receive a copy each; a handle always has a device, so an unknown path,
    // where device is null, reaches none.
    for (auto& [key, handle] : Bus().Handles)
        if (handle->Device == device) handle->Input.push_back(bytes);
    Bus().Changed.notify_all();
}

int InputReportsRead(const std::string& path) {
    std::lock_guard lock(Bus().Mutex);
    const auto device = Bus().Find(path);
    return device ? device->InputReportsRead : 0;
}

bool WaitUntilInputRead(const std::string& path, int count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(Bus().Mutex);
    const auto device = Bus().Find(path);
    // The predicate is checked once before any wait; each successful hid_read_timeout notifies
    // Changed so it is rechecked. An unknown path returns false at once.
    return device && Bus().Changed.wait_for(lock, timeout, [&] { return device->InputReportsRead >= count; });
}

std::vector<std::vector<std::uint8_t>> WrittenReports(const std::string& path) {
    std::lock_guard lock(Bus().Mutex);
    const auto device = Bus().Find(path);
    return device ? device->Written : std::vector<std::vector<std::uint8_t>>{};
}

int OpenHandleCount(const std::string& path) {
    std::lock_guard lock(Bus().Mutex);
    const auto device = Bus().Find(path);
    // Counts handles on the device Find picks, which for a re-added path is the present one.
    return static_cast<int>(std::count_if(Bus().Handles.begin(), Bus().Handles.end(),
                                          [&device](const auto& entry) { return entry.second->Device == device; }));
}

int TotalOpenHandles() {
    std::lock_guard lock(Bus().Mutex);
    return static_cast<int>(Bus().Handles.size());
}

void RaiseNotice() {
    std::lock_guard lock(Bus().Mutex);
    const std::uint64_t one = 1;
    // Each write adds 1 to the eventfd counter, so several raises before a drain leave one
    // readable descriptor, which Drain counts once.
    for (const int descriptor : Bus().MonitorDescriptors) {
        // An eventfd only refuses a write when its counter is full, which is a notice pending anyway.
        [[maybe_unused]] const auto written = write(descriptor, &one, sizeof one);
    }
}

int NoticesTaken() {
    std::lock_guard lock(Bus().Mutex);
    return Bus().NoticesTaken;
}

}  // namespace tessarine::fake_hidapi

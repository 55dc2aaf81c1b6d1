#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/hid/fake_hidapi/fake_hidapi.h"
#include "platform/hid/hid_system.h"

// The state behind the fake hidapi calls and the scripting functions.
namespace tessarine::fake_hidapi {

struct TFakeDeviceState {
    TFakeDevice Description;
    bool Present = true;
    std::vector<std::vector<std::uint8_t>> Written;
    int InputReportsRead = 0;
};

}  // namespace tessarine::fake_hidapi

// hidapi's opaque device handle.
struct hid_device_ {
    std::shared_ptr<tessarine::fake_hidapi::TFakeDeviceState> Device;
    std::deque<std::vector<std::uint8_t>> Input;
    bool Nonblocking = false;
};

namespace tessarine::fake_hidapi {

struct TFakeBus {
    std::mutex Mutex;
    std::condition_variable Changed;
    // Every device added since the last reset, removed ones included.
    std::vector<std::shared_ptr<TFakeDeviceState>> Devices;
    std::map<hid_device_*, std::unique_ptr<hid_device_>> Handles;
    std::vector<int> MonitorDescriptors;
    // Per monitor descriptor: the device events it has not drained yet.
    std::map<int, std::vector<TDeviceNotice>> PendingNotices;
    int NextNode = 0;
    int NoticesTaken = 0;

    // The present device at path, else the one added last there; null if none.
    std::shared_ptr<TFakeDeviceState> Find(const std::string& path) const;
    // Queues the event for every monitor; the caller holds Mutex.
    void QueueNotice(TDeviceNotice::TAction action, const std::string& path);
};

TFakeBus& Bus();

}  // namespace tessarine::fake_hidapi

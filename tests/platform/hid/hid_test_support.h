#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/hid/fake_hidapi/fake_hidapi.h"
#include "platform/hid/hid_controller_events.h"
#include "platform/hid/hid_device.h"
#include "platform/hid/hid_device_controller.h"
#include "support/event_loop.h"

namespace tessarine::hid_test {

using namespace std::chrono_literals;
using TLines = std::vector<std::string>;
using TBytes = std::vector<std::uint8_t>;

// Errors that handlers raised and the test application's event loop caught.
inline int ErrorsCaughtAtEventLoop = 0;

// Raises one device notice and runs the event loop until the controller took it.
bool DeliverNotice();

// A device with ids 0x1234:0x5678, its three strings, and an input report of
// 11 and an output report of 20 data bytes without report ids.
fake_hidapi::TFakeDevice PlainDevice();

std::string DataLine(const THidDevice& device, std::uint8_t reportId, const std::uint8_t* data, std::uint16_t size);

// Writes every event as one line; hooks act inside the handlers.
class TEventLog : public THidControllerEvents {
public:
    TLines Lines;
    std::function<void()> ChangeHook;
    std::function<bool(THidDevice&, int)> EnumerateHook;
    std::function<void(THidDevice&, std::uint8_t, const std::uint8_t*, std::uint16_t)> DataHook;
    std::function<void(THidDevice&)> UnplugHook;

    void OnDeviceChange() override;
    bool OnEnumerate(THidDevice& device, int index) override;
    void OnDeviceData(THidDevice& device, std::uint8_t reportId, const std::uint8_t* data, std::uint16_t size) override;
    void OnDeviceUnplug(THidDevice& device) override;
    void OnDeviceInaccessible(const std::string& devicePath, std::uint16_t vendorId, std::uint16_t productId) override;

    bool Has(const std::string& line) const;
    std::size_t CountOf(const std::string& prefix) const;
};

// Starts every test from an empty fake bus and checks that the controller
// closed every handle it opened.
class THidTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace tessarine::hid_test

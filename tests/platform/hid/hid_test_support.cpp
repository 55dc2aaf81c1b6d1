#include "platform/hid/hid_test_support.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace tessarine::hid_test {

bool DeliverNotice() {
    const int before = fake_hidapi::NoticesTaken();
    fake_hidapi::RaiseNotice();
    return RunEventLoopUntil([before] { return fake_hidapi::NoticesTaken() > before; });
}

std::string DataLine(const THidDevice& device, std::uint8_t reportId, const std::uint8_t* data, std::uint16_t size) {
    std::ostringstream line;
    line << "data " << device.DevicePath() << " id " << int{reportId} << ":";
    for (std::uint16_t i = 0; i < size; ++i) line << ' ' << int{data[i]};
    return line.str();
}

void TEventLog::OnDeviceChange() {
    Lines.push_back("change");
    if (ChangeHook) ChangeHook();
}

bool TEventLog::OnEnumerate(THidDevice& device, int index) {
    Lines.push_back("enumerate " + std::to_string(index) + " " + device.DevicePath());
    return EnumerateHook ? EnumerateHook(device, index) : true;
}

void TEventLog::OnDeviceData(THidDevice& device, std::uint8_t reportId, const std::uint8_t* data, std::uint16_t size) {
    Lines.push_back(DataLine(device, reportId, data, size));
    if (DataHook) DataHook(device, reportId, data, size);
}

void TEventLog::OnDeviceUnplug(THidDevice& device) {
    Lines.push_back("unplug " + device.DevicePath());
    if (UnplugHook) UnplugHook(device);
}

void TEventLog::OnDeviceInaccessible(const std::string& devicePath, std::uint16_t vendorId, std::uint16_t productId) {
    Lines.push_back("inaccessible " + devicePath + " " + std::to_string(vendorId) + ":" + std::to_string(productId));
}

bool TEventLog::Has(const std::string& line) const {
    return std::find(Lines.begin(), Lines.end(), line) != Lines.end();
}

std::size_t TEventLog::CountOf(const std::string& prefix) const {
    return static_cast<std::size_t>(std::count_if(
        Lines.begin(), Lines.end(), [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

void TLampLink::OnDeviceChange() {
    Lines.push_back("change");
    Controller->Enumerate();
}

bool TLampLink::OnEnumerate(THidDevice& device, int index) {
    const fake_hidapi::TFakeDevice lamp = fake_hidapi::LampDevice();
    if (device.VendorID() != lamp.VendorID || device.ProductID() != lamp.ProductID) return true;
    THidDevice* checkedOut = nullptr;
    if (Controller->CheckOutByIndex(checkedOut, index))
        HidDevice = checkedOut;
    else if (!HidDevice)
        return true;
    Lines.push_back("recognised " + HidDevice->DevicePath() + " at " + std::to_string(index));
    return true;
}

void TLampLink::OnDeviceData(THidDevice& device, std::uint8_t reportId, const std::uint8_t* data, std::uint16_t size) {
    Lines.push_back(DataLine(device, reportId, data, size));
}

void TLampLink::OnDeviceUnplug(THidDevice& device) {
    Lines.push_back("unplug " + device.DevicePath());
    THidDevice* held = std::exchange(HidDevice, nullptr);
    if (!held) return;
    if (held == &device && !GiveBackGoneLampAtOnce)
        Controller->CheckInLater(held);
    else
        Controller->CheckIn(held);
}

void TLampLink::OnDeviceInaccessible(const std::string& /*devicePath*/, std::uint16_t /*vendorId*/,
                                     std::uint16_t /*productId*/) {}

void THidTest::SetUp() {
    fake_hidapi::Reset();
    ErrorsCaughtAtEventLoop = 0;
}

void THidTest::TearDown() {
    // Deferred check-ins and dropped handovers finish in the event loop.
    EXPECT_TRUE(RunEventLoopUntil([] { return fake_hidapi::TotalOpenHandles() == 0; }, 2s))
        << fake_hidapi::TotalOpenHandles() << " handles left open";
}

}  // namespace tessarine::hid_test

/*
 * Shared helpers for the HID controller tests that run on the fake hidapi. They deliver device
 * notices through the event loop and supply a standard fake device. TEventLog records each
 * controller event as one text line and then runs an optional hook, so a test can compare lines
 * and act from inside handlers. THidTest clears the fake bus before each test and afterwards waits
 * until every fake handle is closed.
 */
#include "platform/hid/hid_test_support.h"

#include <algorithm>
#include <sstream>

namespace tessarine::hid_test {

bool DeliverNotice() {
    const int before = fake_hidapi::NoticesTaken();
    fake_hidapi::RaiseNotice();
    // Counting the notices taken before raising one makes this true only once the controller has
    // consumed this new notice; it is false if the wait ends first.
    return RunEventLoopUntil([before] { return fake_hidapi::NoticesTaken() > before; });
}

fake_hidapi::TFakeDevice PlainDevice() {
    fake_hidapi::TFakeDevice description;
    description.VendorID = 0x1234;
    description.ProductID = 0x5678;
    description.SerialNumber = L"S-1";
    description.Product = L"Plain device";
    description.Manufacturer = L"Device works";
    description.ReportDescriptor = fake_hidapi::MakeReportDescriptor(11, 20);
    return description;
}

std::string DataLine(const THidDevice& device, std::uint8_t reportId, const std::uint8_t* data, std::uint16_t size) {
    std::ostringstream line;
    // int{} prints each byte as a number, not a character: report 2 with bytes 7 and 9 gives "data
    // <path> id 2: 7 9".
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
    // With no hook, enumeration goes on.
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

void THidTest::SetUp() {
    fake_hidapi::Reset();
    // The counter is global, so it is cleared to keep counts from one test out of the next.
    ErrorsCaughtAtEventLoop = 0;
}

void THidTest::TearDown() {
    // Deferred check-ins and dropped handovers finish in the event loop.
    EXPECT_TRUE(RunEventLoopUntil([] { return fake_hidapi::TotalOpenHandles() == 0; }, 2s))
        << fake_hidapi::TotalOpenHandles() << " handles left open";
}

}  // namespace tessarine::hid_test

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A scripted stand-in for hidapi and for the system functions of the HID
// device controller (platform/hid/hid_system.h). A test executable that sets
// the target property TESSARINE_FAKE_HIDAPI links it in place of
// libhidapi-hidraw, udev and sysfs; the controller's own code then runs
// against the devices scripted here. All functions are thread-safe.

namespace tessarine::fake_hidapi {

struct TFakeDevice {
    std::uint16_t VendorID = 0;
    std::uint16_t ProductID = 0;
    std::optional<std::wstring> SerialNumber;
    std::optional<std::wstring> Product;
    std::optional<std::wstring> Manufacturer;
    // Empty: the descriptor cannot be read.
    std::vector<std::uint8_t> ReportDescriptor;
    // False: hid_open_path refuses it, as for a node the user may not open.
    bool Openable = true;
    // Entries hid_enumerate gives for it, one per top-level collection.
    int Collections = 1;
    // Empty: the next free "/dev/hidrawN".
    std::string Path;
};

// A vendor-defined descriptor with one input report of inputBytes and one
// output report of outputBytes data bytes; reportId 0 declares no report ids.
std::vector<std::uint8_t> MakeReportDescriptor(std::size_t inputBytes, std::size_t outputBytes,
                                               std::uint8_t reportId = 0);
// The lamp: vendor 0xFAFA, product 3, 11 input and 20 output data bytes
// without report ids, with serial number, product and manufacturer strings.
TFakeDevice LampDevice();
// Another device with the given ids, an 8-byte input and output report and
// no strings.
TFakeDevice OtherDevice(std::uint16_t vendorId, std::uint16_t productId);

// Forgets every device and notice. Handles still open stay valid.
void Reset();

// The device is present from now on, after the devices added before it;
// returns its path. Like the removal below, it queues a device event ("add",
// "remove" with the path) that the notice monitors drain in order.
std::string AddDevice(TFakeDevice description);
// The device is gone: no longer listed, not openable, and reads and writes
// on its open handles fail. Nothing tells the controller until RaiseNotice.
void RemoveDevice(const std::string& path);
void SetOpenable(const std::string& path, bool openable);

// One input report, exactly as hid_read returns it: for a device without
// report ids the data alone, otherwise the id first. Like hidraw, it reaches
// every handle open on the device now, and no handle opened later.
void QueueInputReport(const std::string& path, std::vector<std::uint8_t> bytes);
// Input reports that hid_read calls have returned for the device so far.
int InputReportsRead(const std::string& path);
// Waits until that count reaches count; false when the timeout passes first.
bool WaitUntilInputRead(const std::string& path, int count, std::chrono::milliseconds timeout);

// Every report hid_write took for the device, oldest first.
std::vector<std::vector<std::uint8_t>> WrittenReports(const std::string& path);

int OpenHandleCount(const std::string& path);
int TotalOpenHandles();

// A device notice, as udev gives one: every open notice monitor's
// descriptor becomes readable, and its drain takes the events queued so far.
void RaiseNotice();
// Times a notice monitor found notices when it was drained.
int NoticesTaken();

}  // namespace tessarine::fake_hidapi

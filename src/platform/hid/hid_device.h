#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/hid/hid_handle.h"
#include "platform/hid/hid_report_lengths.h"

namespace tessarine {

class TReportReader;

struct THidWriteResult {
    bool Succeeded = false;
    std::size_t BytesWritten = 0;
};

// One HID device present on the system, as the controller lists it. The
// controller makes and owns it; a window holds it between check-out and
// check-in. It keeps the device open for as long as it exists.
class THidDevice final {
public:
    // Made by the controller only, from a device it could open.
    THidDevice(std::string devicePath, std::uint16_t vendorId, std::uint16_t productId, THidHandle handle,
               THidReportLengths lengths);
    ~THidDevice();
    THidDevice(const THidDevice&) = delete;
    THidDevice& operator=(const THidDevice&) = delete;

    std::uint16_t VendorID() const { return vendorId_; }
    std::uint16_t ProductID() const { return productId_; }
    const std::string& DevicePath() const { return devicePath_; }
    bool IsCheckedOut() const { return checkedOut_; }

    // The device's own strings; empty when it has none.
    QString SerialNumberString() const;
    QString ProductString() const;
    QString ManufacturerString() const;

    // Report lengths with the report id byte, from the report descriptor;
    // 0 when the descriptor could not be read.
    int InputReportByteLength() const { return lengths_.InputReportByteLength; }
    int OutputReportByteLength() const { return lengths_.OutputReportByteLength; }
    bool NumberedReports() const { return lengths_.NumberedReports; }

    // Writes one output report synchronously: its first byte is the report
    // id, 0 for a device without report ids. An empty report writes nothing.
    THidWriteResult Write(std::span<const std::uint8_t> report);

private:
    friend class THidDeviceController;

    const std::string devicePath_;
    const std::uint16_t vendorId_;
    const std::uint16_t productId_;
    const THidHandle handle_;
    const THidReportLengths lengths_;
    bool checkedOut_ = false;
    bool releasePending_ = false;
    std::unique_ptr<TReportReader> reader_;
};

}  // namespace tessarine

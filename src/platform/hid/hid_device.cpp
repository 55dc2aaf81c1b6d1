/*
 * Gives a listed HID device its identity, its report lengths and one open hidapi handle, which it
 * keeps for its lifetime. The device strings are read and output reports are written through that
 * handle on the calling thread. Reading runs through a separate reader that the controller creates
 * at check-out.
 */
#include "platform/hid/hid_device.h"

#include <hidapi.h>

#include <array>

#include "platform/hid/hid_report_reader.h"

namespace tessarine {
namespace {

using StringGetter = int (*)(hid_device*, wchar_t*, std::size_t);

// A negative result gives an empty string. The last character is forced to a terminator so the
// text ends even when the device filled all 256 characters.
QString ReadDeviceString(hid_device* handle, StringGetter get) {
    std::array<wchar_t, 256> text{};
    if (get(handle, text.data(), text.size()) < 0) return {};
    text.back() = L'\0';
    return QString::fromWCharArray(text.data());
}

}  // namespace

// Closes a hidapi handle with hid_close.
void THidCloser::operator()(hid_device_* device) const { hid_close(device); }

THidDevice::THidDevice(std::string devicePath, std::uint16_t vendorId, std::uint16_t productId, THidHandle handle,
                       THidReportLengths lengths)
    : devicePath_(std::move(devicePath)),
      vendorId_(vendorId),
      productId_(productId),
      handle_(std::move(handle)),
      lengths_(lengths) {}

// The reader, if any, stops before the handle closes.
THidDevice::~THidDevice() = default;

QString THidDevice::SerialNumberString() const {
    return ReadDeviceString(handle_.get(), &hid_get_serial_number_string);
}

QString THidDevice::ProductString() const { return ReadDeviceString(handle_.get(), &hid_get_product_string); }

QString THidDevice::ManufacturerString() const { return ReadDeviceString(handle_.get(), &hid_get_manufacturer_string); }

// An empty report succeeds with 0 bytes and never reaches hid_write; a negative count from
// hid_write is failure.
THidWriteResult THidDevice::Write(std::span<const std::uint8_t> report) {
    if (report.empty()) return {true, 0};
    const int written = hid_write(handle_.get(), report.data(), report.size());
    if (written < 0) return {false, 0};
    return {true, static_cast<std::size_t>(written)};
}

}  // namespace tessarine

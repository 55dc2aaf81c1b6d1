// The hidapi calls, answered from the scripted devices.
#include <hidapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/hid/fake_hidapi/fake_bus.h"

using tessarine::fake_hidapi::Bus;
using tessarine::fake_hidapi::TFakeDevice;

namespace {

// Absent strings become null pointers; the copies are released with free in hid_free_enumeration.
wchar_t* CopyOrNull(const std::optional<std::wstring>& text) { return text ? wcsdup(text->c_str()) : nullptr; }

// Selects the string through a member pointer and reads it under the bus lock.
int GetString(hid_device* device, std::optional<std::wstring> TFakeDevice::*field, wchar_t* out,
              std::size_t maxLength) {
    std::lock_guard lock(Bus().Mutex);
    const std::optional<std::wstring>& text = device->Device->Description.*field;
    // An absent string or a zero-length buffer returns -1 and leaves out untouched.
    if (!text || maxLength == 0) return -1;
    // Truncates to leave room for the terminator: "00000042" with maxLength 5 writes "0000" and
    // L'\0'.
    const std::size_t length = std::min(text->size(), maxLength - 1);
    std::wmemcpy(out, text->data(), length);
    out[length] = L'\0';
    return 0;
}

}  // namespace

int hid_init(void) { return 0; }

int hid_exit(void) { return 0; }

// Builds the list in device order by keeping a pointer to the last next field; a zero vendor or
// product id matches any. A device with Collections 3 gives three entries with the same path and
// usages 1, 2 and 3 under page 0xFF00; Collections 0 or less gives none.
hid_device_info* hid_enumerate(unsigned short vendor_id, unsigned short product_id) {
    std::lock_guard lock(Bus().Mutex);
    hid_device_info* first = nullptr;
    hid_device_info** next = &first;
    for (const auto& device : Bus().Devices) {
        const auto& description = device->Description;
        if (!device->Present) continue;
        if (vendor_id != 0 && vendor_id != description.VendorID) continue;
        if (product_id != 0 && product_id != description.ProductID) continue;
        for (int collection = 0; collection < description.Collections; ++collection) {
            // calloc zeroes every other field, including next, which ends the list.
            auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
            info->path = strdup(description.Path.c_str());
            info->vendor_id = description.VendorID;
            info->product_id = description.ProductID;
            info->serial_number = CopyOrNull(description.SerialNumber);
            info->manufacturer_string = CopyOrNull(description.Manufacturer);
            info->product_string = CopyOrNull(description.Product);
            info->usage_page = 0xFF00;
            info->usage = static_cast<unsigned short>(collection + 1);
            info->bus_type = HID_API_BUS_USB;
            *next = info;
            next = &info->next;
        }
    }
    return first;
}

// Frees the four strings and the node that hid_enumerate allocated for each entry.
void hid_free_enumeration(hid_device_info* devs) {
    while (devs) {
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

hid_device* hid_open_path(const char* path) {
    std::lock_guard lock(Bus().Mutex);
    // A null path looks up the empty string, which AddDevice never leaves as a path.
    const auto device = Bus().Find(path ? path : "");
    // Find may return a removed device when no present one has the path, hence the Present check.
    if (!device || !device->Present || !device->Description.Openable) return nullptr;
    auto handle = std::make_unique<hid_device_>();
    handle->Device = device;
    hid_device* opened = handle.get();
    // The bus owns the handle; the raw pointer is both the map key and what the caller gets, until
    // hid_close erases it.
    Bus().Handles.emplace(opened, std::move(handle));
    return opened;
}

// Takes the first present match in the order devices were added; a null serial_number matches any
// serial, otherwise the device must have an equal one.
hid_device* hid_open(unsigned short vendor_id, unsigned short product_id, const wchar_t* serial_number) {
    std::string path;
    {
        std::lock_guard lock(Bus().Mutex);
        for (const auto& device : Bus().Devices) {
            const auto& description = device->Description;
            if (!device->Present || description.VendorID != vendor_id || description.ProductID != product_id) continue;
            if (serial_number && (!description.SerialNumber || *description.SerialNumber != serial_number)) continue;
            path = description.Path;
            break;
        }
    }
    // The lock above is released first because hid_open_path takes the same non-recursive mutex; a
    // device removed in between makes it return null.
    return path.empty() ? nullptr : hid_open_path(path.c_str());
}

// Erasing destroys the handle together with any input it had not read.
void hid_close(hid_device* dev) {
    if (!dev) return;
    std::lock_guard lock(Bus().Mutex);
    Bus().Handles.erase(dev);
    Bus().Changed.notify_all();
}

int hid_write(hid_device* dev, const unsigned char* data, size_t length) {
    std::lock_guard lock(Bus().Mutex);
    // A write to a removed device fails and records nothing.
    if (!dev->Device->Present) return -1;
    dev->Device->Written.emplace_back(data, data + length);
    dev->Device->WrittenAt.push_back(std::chrono::steady_clock::now());
    return static_cast<int>(length);
}

int hid_read_timeout(hid_device* dev, unsigned char* data, size_t length, int milliseconds) {
    std::unique_lock lock(Bus().Mutex);
    // Wakes on new input or removal; a negative timeout waits without limit and 0 checks once.
    const auto ready = [dev] { return !dev->Input.empty() || !dev->Device->Present; };
    if (milliseconds < 0)
        Bus().Changed.wait(lock, ready);
    else
        Bus().Changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
    // Input already queued is still delivered after removal, before -1 is reported.
    if (!dev->Input.empty()) {
        const std::vector<std::uint8_t> report = std::move(dev->Input.front());
        dev->Input.pop_front();
        ++dev->Device->InputReportsRead;
        // Lets WaitUntilInputRead recheck the read count.
        Bus().Changed.notify_all();
        // A report longer than the buffer is cut and its rest lost: a 12-byte report into an
        // 11-byte buffer returns 11.
        const std::size_t copied = std::min(length, report.size());
        std::copy_n(report.begin(), copied, data);
        return static_cast<int>(copied);
    }
    // 0 means the wait timed out with the device still present.
    return dev->Device->Present ? 0 : -1;
}

int hid_read(hid_device* dev, unsigned char* data, size_t length) {
    // Non-blocking mode maps to a zero timeout, blocking to an unlimited one.
    return hid_read_timeout(dev, data, length, dev->Nonblocking ? 0 : -1);
}

int hid_set_nonblocking(hid_device* dev, int nonblock) {
    std::lock_guard lock(Bus().Mutex);
    dev->Nonblocking = nonblock != 0;
    return 0;
}

int hid_get_manufacturer_string(hid_device* dev, wchar_t* string, size_t maxlen) {
    return GetString(dev, &TFakeDevice::Manufacturer, string, maxlen);
}

int hid_get_product_string(hid_device* dev, wchar_t* string, size_t maxlen) {
    return GetString(dev, &TFakeDevice::Product, string, maxlen);
}

int hid_get_serial_number_string(hid_device* dev, wchar_t* string, size_t maxlen) {
    return GetString(dev, &TFakeDevice::SerialNumber, string, maxlen);
}

// The same message for every handle, null included.
const wchar_t* hid_error(hid_device*) { return L"fake hidapi: no such device or access refused"; }

#pragma once

#include <cstdint>
#include <string>

namespace tessarine {

class THidDevice;

// The events of the HID device controller; every one is raised on the GUI thread.
class THidControllerEvents {
public:
    virtual ~THidControllerEvents() = default;

    // After the first scan, and after a device notice in which a device went
    // or came (following all OnDeviceUnplug events of that notice).
    virtual void OnDeviceChange() = 0;
    // One present device of an enumeration, with its index in the list;
    // false stops the enumeration.
    virtual bool OnEnumerate(THidDevice& device, int index) = 0;
    // One input report of a checked-out device. data points at the byte after
    // the report id and holds size bytes; it is valid until the handler returns,
    // and the device's next report is read only after that.
    virtual void OnDeviceData(THidDevice& device, std::uint8_t reportId, const std::uint8_t* data,
                              std::uint16_t size) = 0;
    // A listed device is gone. The object stays valid until the controller has
    // finished with this notice, and longer while it is checked out.
    virtual void OnDeviceUnplug(THidDevice& device) = 0;
    // A present device that could not be opened (no access to its node), at
    // every scan that tries it; it is not listed.
    virtual void OnDeviceInaccessible(const std::string& devicePath, std::uint16_t vendorId,
                                      std::uint16_t productId) = 0;
};

}  // namespace tessarine

#pragma once

#include <cstdint>
#include <span>

namespace tessarine {

// What sending a report needs of the held lamp; the lamp link implements it
// over the held HID device.
class HeldLampDevice {
public:
    virtual ~HeldLampDevice() = default;

    // The output report length from the device's capabilities, report id
    // included; 0 when the capabilities cannot be read.
    virtual int OutputReportByteLength() = 0;

    // One synchronous write of exactly these bytes; true when it succeeded.
    virtual bool WriteReport(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace tessarine

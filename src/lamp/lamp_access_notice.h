#pragma once

#include <cstdint>
#include <iostream>
#include <set>
#include <string>

namespace tessarine {

// File name of the udev rule that lets the user at the seat open the lamp.
inline constexpr const char* LampUdevRuleFile = "70-tessarine-lamp.rules";

// The one line told to the user when the lamp's node cannot be opened.
std::string InaccessibleLampLine(const std::string& devicePath);

// Tells the user, once per node, that a lamp the HID controller could not
// open needs the udev rule; devices that are not the lamp are left alone.
class LampAccessNotice {
public:
    explicit LampAccessNotice(std::ostream& out = std::cerr) : out_(out) {}

    // A device the controller could not open, at every scan that tried it.
    void DeviceInaccessible(const std::string& devicePath, std::uint16_t vendorId, std::uint16_t productId);

private:
    std::ostream& out_;
    std::set<std::string> told_;
};

}  // namespace tessarine

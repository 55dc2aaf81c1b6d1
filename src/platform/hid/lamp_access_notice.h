#pragma once

#include <cstdint>
#include <string>

namespace tessarine {

// File name of the udev rule that lets the user at the seat open the lamp.
inline constexpr const char* LampUdevRuleFile = "70-tessarine-lamp.rules";

// Whether vendor and product are the lamp's: 0xFAFA and 3.
bool IsLampIdentity(std::uint16_t vendorId, std::uint16_t productId);

// The one line told to the user when the lamp's node cannot be opened.
std::string InaccessibleLampLine(const std::string& devicePath);

}  // namespace tessarine

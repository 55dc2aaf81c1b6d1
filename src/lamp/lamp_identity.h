#pragma once

#include <cstdint>

namespace tessarine {

// The lamp among the HID devices: vendor 0xFAFA, product 3. Nothing else
// about a device is looked at to recognise it.
inline constexpr std::uint16_t LampVendorID = 0xFAFA;
inline constexpr std::uint16_t LampProductID = 3;

inline bool IsLampIdentity(std::uint16_t vendorId, std::uint16_t productId) {
    return vendorId == LampVendorID && productId == LampProductID;
}

}  // namespace tessarine

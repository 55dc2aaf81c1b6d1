/*
 * Writes one line per unopenable lamp node naming the udev rule file, keeping told paths so later
 * scans stay silent.
 */
#include "lamp/lamp_access_notice.h"

#include "lamp/lamp_identity.h"

namespace tessarine {

std::string InaccessibleLampLine(const std::string& devicePath) {
    return "tessarine: the lamp at " + devicePath + " cannot be opened; install the udev rule " + LampUdevRuleFile +
           " into /etc/udev/rules.d (see README) and plug the lamp in again";
}

void LampAccessNotice::DeviceInaccessible(const std::string& devicePath, std::uint16_t vendorId,
                                          std::uint16_t productId) {
    // The identity test runs first, so paths of other devices never enter told_.
    if (IsLampIdentity(vendorId, productId) && told_.insert(devicePath).second)
        out_ << InaccessibleLampLine(devicePath) << std::endl;
}

}  // namespace tessarine

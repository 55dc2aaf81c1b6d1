/*
 * Tells whether vendor and product ids are the lamp's, and words the one-line message shown when
 * its node cannot be opened.
 */
#include "platform/hid/lamp_access_notice.h"

namespace tessarine {

bool IsLampIdentity(std::uint16_t vendorId, std::uint16_t productId) { return vendorId == 0xFAFA && productId == 3; }

std::string InaccessibleLampLine(const std::string& devicePath) {
    return "tessarine: the lamp at " + devicePath + " cannot be opened; install the udev rule " + LampUdevRuleFile +
           " into /etc/udev/rules.d (see README) and plug the lamp in again";
}

}  // namespace tessarine

// A lamp the user may not open is told once per node; other devices never.
#include "lamp/lamp_access_notice.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tessarine {
namespace {

TEST(LampAccessNoticeTest, OneLinePerLampNodeNamingTheNodeAndTheRule) {
    std::ostringstream told;
    LampAccessNotice notice(told);
    notice.DeviceInaccessible("/dev/hidraw3", 0xFAFA, 4);
    notice.DeviceInaccessible("/dev/hidraw4", 0x1234, 3);
    EXPECT_EQ(told.str(), "");

    notice.DeviceInaccessible("/dev/hidraw2", 0xFAFA, 3);
    notice.DeviceInaccessible("/dev/hidraw2", 0xFAFA, 3);
    EXPECT_EQ(told.str(),
              "tessarine: the lamp at /dev/hidraw2 cannot be opened; install the udev rule 70-tessarine-lamp.rules "
              "into /etc/udev/rules.d (see README) and plug the lamp in again\n");

    // Another node, for instance the lamp plugged into another port.
    notice.DeviceInaccessible("/dev/hidraw5", 0xFAFA, 3);
    EXPECT_EQ(told.str(), InaccessibleLampLine("/dev/hidraw2") + "\n" + InaccessibleLampLine("/dev/hidraw5") + "\n");
}

}  // namespace
}  // namespace tessarine

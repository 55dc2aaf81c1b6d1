// The controller on the real system: hidapi on hidraw, the udev monitor and
// sysfs. The machine may have any HID devices or none, so only what holds
// everywhere is checked.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/hid/hid_controller_events.h"
#include "platform/hid/hid_device.h"
#include "platform/hid/hid_device_controller.h"

namespace tessarine {
namespace {

class TCountingEvents : public THidControllerEvents {
public:
    int Changes = 0;
    int Unplugs = 0;
    std::vector<int> OutputLengths;
    THidDeviceController* Controller = nullptr;

    void OnDeviceChange() override {
        ++Changes;
        Controller->Enumerate();
    }
    bool OnEnumerate(THidDevice& device, int) override {
        OutputLengths.push_back(device.OutputReportByteLength());
        return true;
    }
    void OnDeviceData(THidDevice&, std::uint8_t, const std::uint8_t*, std::uint16_t) override {}
    void OnDeviceUnplug(THidDevice&) override { ++Unplugs; }
    void OnDeviceInaccessible(const std::string&, std::uint16_t, std::uint16_t) override {}
};

TEST(HidSystem, FirstScanListsWhatTheUserMayOpenAndRaisesOneChange) {
    TCountingEvents events;
    THidDeviceController controller(events);
    events.Controller = &controller;
    QElapsedTimer timer;
    timer.start();
    while (events.Changes == 0 && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(events.Changes, 1);
    EXPECT_EQ(events.Unplugs, 0);
    EXPECT_EQ(static_cast<int>(events.OutputLengths.size()), controller.Count());
}

}  // namespace
}  // namespace tessarine

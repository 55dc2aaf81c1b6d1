// The device list and the events of scans and device notices.
#include "platform/hid/hid_test_support.h"

namespace tessarine::hid_test {
namespace {

namespace fake = fake_hidapi;
using HidControllerScan = THidTest;

// Tests the controller's device list: when the first scan runs, how notices rescan the list, and
// which lines the log gets. The first scan waits for the event loop unless a notice comes first. A
// later notice logs "unplug" for each gone device in list order, then one "change" if the list
// differs. A device that cannot be opened is left out and logged as "inaccessible" on each try.
// Enumerate walks the list in order, logging "enumerate <index> <path>", stops when the hook
// returns false, and returns how many devices it visited.
TEST_F(HidControllerScan, FirstScanWaitsForTheEventLoopAndRaisesChangeEvenWithoutDevices) {
    TEventLog log;
    THidDeviceController controller(log);
    // The constructor itself logs nothing.
    EXPECT_TRUE(log.Lines.empty());

    ASSERT_TRUE(RunEventLoopUntil([&] { return !log.Lines.empty(); }));
    // The extra 50 ms show that only one change comes.
    RunEventLoopFor(50ms);
    EXPECT_EQ(log.Lines, TLines{"change"});
    EXPECT_EQ(controller.Count(), 0);
}

TEST_F(HidControllerScan, ANoticeBeforeTheFirstScanIsTheFirstScan) {
    TEventLog log;
    THidDeviceController controller(log);
    // The notice scans at once, and the queued first scan adds nothing later.
    controller.HandleDeviceNotice();
    EXPECT_EQ(log.Lines, TLines{"change"});
    RunEventLoopFor(50ms);
    EXPECT_EQ(log.Lines, TLines{"change"});
}

TEST_F(HidControllerScan, EnumerationVisitsEveryListedDeviceInOrderUntilAHandlerSaysStop) {
    const std::string a = fake::AddDevice(fake::OtherDevice(0x1111, 1));
    const std::string b = fake::AddDevice(PlainDevice());
    const std::string c = fake::AddDevice(fake::OtherDevice(0x2222, 2));
    TEventLog log;
    THidDeviceController controller(log);
    ASSERT_TRUE(RunEventLoopUntil([&] { return log.Has("change"); }));

    // A checked-out device is enumerated like any other.
    THidDevice* held = nullptr;
    // Index 1 is b, the second device added.
    ASSERT_TRUE(controller.CheckOutByIndex(held, 1));
    log.Lines.clear();
    EXPECT_EQ(controller.Enumerate(), 3);
    EXPECT_EQ(log.Lines, (TLines{"enumerate 0 " + a, "enumerate 1 " + b, "enumerate 2 " + c}));

    log.Lines.clear();
    // The hook returns true only for index 0. It returns false at index 1, which stops the walk
    // after that visit, so 2 devices are counted.
    log.EnumerateHook = [](THidDevice&, int index) { return index < 1; };
    EXPECT_EQ(controller.Enumerate(), 2);
    EXPECT_EQ(log.Lines, (TLines{"enumerate 0 " + a, "enumerate 1 " + b}));
    controller.CheckIn(held);
}

TEST_F(HidControllerScan, ListsEachDeviceOnceWithTheIdsItHadWhenMade) {
    fake::TFakeDevice description = fake::OtherDevice(0x1234, 0x5678);
    // Three collections at one path still give one listed device, as the count of 1 shows.
    description.Collections = 3;
    const std::string path = fake::AddDevice(description);
    TEventLog log;
    THidDeviceController controller(log);
    log.EnumerateHook = [&](THidDevice& device, int) {
        EXPECT_EQ(device.DevicePath(), path);
        EXPECT_EQ(device.VendorID(), 0x1234);
        EXPECT_EQ(device.ProductID(), 0x5678);
        return true;
    };
    ASSERT_TRUE(RunEventLoopUntil([&] { return log.Has("change"); }));
    EXPECT_EQ(controller.Count(), 1);
    EXPECT_EQ(controller.Enumerate(), 1);
}

TEST_F(HidControllerScan, ANoticeThatChangesNothingRaisesNothing) {
    fake::AddDevice(PlainDevice());
    TEventLog log;
    THidDeviceController controller(log);
    ASSERT_TRUE(RunEventLoopUntil([&] { return log.Has("change"); }));
    log.Lines.clear();

    ASSERT_TRUE(DeliverNotice());
    ASSERT_TRUE(DeliverNotice());
    // Two notices over an unchanged set log nothing.
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_EQ(controller.Count(), 1);
}

TEST_F(HidControllerScan, DevicesPluggedInLaterAreAppendedWithOneChange) {
    const std::string a = fake::AddDevice(fake::OtherDevice(0x1111, 1));
    TEventLog log;
    THidDeviceController controller(log);
    ASSERT_TRUE(RunEventLoopUntil([&] { return log.Has("change"); }));
    log.Lines.clear();

    const std::string b = fake::AddDevice(PlainDevice());
    const std::string c = fake::AddDevice(fake::OtherDevice(0x2222, 2));
    ASSERT_TRUE(DeliverNotice());
    // Two arrivals within one notice give a single change.
    EXPECT_EQ(log.Lines, TLines{"change"});

    log.Lines.clear();
    controller.Enumerate();
    EXPECT_EQ(log.Lines, (TLines{"enumerate 0 " + a, "enumerate 1 " + b, "enumerate 2 " + c}));
}

TEST_F(HidControllerScan, EveryGoneDeviceRaisesUnplugThenOneChangeFollows) {
    const std::string a = fake::AddDevice(fake::OtherDevice(0x1111, 1));
    const std::string b = fake::AddDevice(fake::OtherDevice(0x2222, 2));
    const std::string c = fake::AddDevice(fake::OtherDevice(0x3333, 3));
    TEventLog log;
    THidDeviceController controller(log);
    ASSERT_TRUE(RunEventLoopUntil([&] { return log.Has("change"); }));
    log.Lines.clear();

    fake::RemoveDevice(c);
    fake::RemoveDevice(a);
    const std::string d = fake::AddDevice(fake::OtherDevice(0x4444, 4));
    ASSERT_TRUE(DeliverNotice());
    // c was removed first, but the unplugs come in list order, a before c.
    EXPECT_EQ(log.Lines, (TLines{"unplug " + a, "unplug " + c, "change"}));

    // The device that stayed moved up; the new one came at the end.
    log.Lines.clear();
    controller.Enumerate();
    EXPECT_EQ(log.Lines, (TLines{"enumerate 0 " + b, "enumerate 1 " + d}));
}

TEST_F(HidControllerScan, ANodeTakenOverByAnotherDeviceIsAnUnplugAndAnArrival) {
    const std::string path = fake::AddDevice(fake::OtherDevice(0x1111, 1));
    TEventLog log;
    THidDeviceController controller(log);
    ASSERT_TRUE(RunEventLoopUntil([&] { return log.Has("change"); }));
    log.Lines.clear();

    fake::RemoveDevice(path);
    fake::TFakeDevice successor = PlainDevice();
    successor.Path = path;
    fake::AddDevice(successor);
    ASSERT_TRUE(DeliverNotice());
    // Same path with different ids: the old device is unplugged and the new one listed.
    EXPECT_EQ(log.Lines, (TLines{"unplug " + path, "change"}));

    log.EnumerateHook = [](THidDevice& device, int) {
        // The listed object has the successor's vendor id, so it was made anew.
        EXPECT_EQ(device.VendorID(), 0x1234);
        return true;
    };
    EXPECT_EQ(controller.Enumerate(), 1);
}

// Each scan that tries a device it cannot open says so, with the device's ids.
TEST_F(HidControllerScan, DevicesThatCannotBeOpenedAreLeftOutUntilTheyCanBe) {
    fake::TFakeDevice locked = fake::OtherDevice(0x1111, 1);
    locked.Openable = false;
    const std::string path = fake::AddDevice(locked);
    // The ids are printed in decimal: 0x1111 is 4369.
    const std::string lockedLine = "inaccessible " + path + " 4369:1";
    TEventLog log;
    THidDeviceController controller(log);
    ASSERT_TRUE(RunEventLoopUntil([&] { return log.Has("change"); }));
    EXPECT_EQ(log.Lines, (TLines{lockedLine, "change"}));
    // A device that cannot be opened is left out of the list.
    EXPECT_EQ(controller.Count(), 0);

    // Still locked: tried again, no change.
    log.Lines.clear();
    ASSERT_TRUE(DeliverNotice());
    // Each notice tries the device again and logs it again, but there is no change because the
    // list is the same.
    EXPECT_EQ(log.Lines, TLines{lockedLine});

    // Access granted (as udev does with a rule installed): it comes.
    fake::SetOpenable(path, true);
    log.Lines.clear();
    ASSERT_TRUE(DeliverNotice());
    // Once the device can be opened, it is listed and a change follows, with no inaccessible line.
    EXPECT_EQ(log.Lines, TLines{"change"});
    EXPECT_EQ(controller.Count(), 1);
}

}  // namespace
}  // namespace tessarine::hid_test

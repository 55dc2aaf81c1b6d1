// The controller as the lamp link uses it: finding, holding and giving up
// the lamp as devices come and go.
#include <QString>

#include "platform/hid/hid_test_support.h"

namespace tessarine::hid_test {
namespace {

namespace fake = fake_hidapi;

// Drives the controller through the lamp link, which checks the lamp out when a scan finds it and
// gives it up when devices change, and checks what the link sees as devices are added, removed and
// replaced. The link logs each event as a line in Link.Lines and keeps its checked-out device in
// Link.HidDevice. The line "recognised <path> at <index>" follows a change after which the link
// holds the lamp. After DeliverNotice the lines show any unplug first and then the change.
class HidControllerLampLink : public THidTest {
protected:
    void Start() {
        Controller = std::make_unique<THidDeviceController>(Link);
        // The link gets the controller only after construction. This is in time because the first
        // scan waits for the event loop, which runs only below.
        Link.Controller = Controller.get();
        ASSERT_TRUE(RunEventLoopUntil([&] { return !Link.Lines.empty(); }));
    }
    void TearDown() override {
        Controller.reset();
        THidTest::TearDown();
    }

    TLampLink Link;
    std::unique_ptr<THidDeviceController> Controller;
};

// One start-up list: the devices in plug order and where the lamp stands among them.
struct TStartCase {
    std::string Name;
    std::vector<fake::TFakeDevice> Devices;
    int LampIndex;  // -1: no lamp
};

void PrintTo(const TStartCase& c, std::ostream* out) { *out << c.Name; }

class HidControllerLampAtStart : public HidControllerLampLink, public ::testing::WithParamInterface<TStartCase> {};

TEST_P(HidControllerLampAtStart, IsRecognisedByTheFirstScanWhereverItStands) {
    std::vector<std::string> paths;
    for (const auto& description : GetParam().Devices) paths.push_back(fake::AddDevice(description));
    Start();
    // The extra 20 ms catch any event that would come after the first ones.
    RunEventLoopFor(20ms);

    const int lamp = GetParam().LampIndex;
    // Without a lamp, the link logs only the change and holds nothing.
    if (lamp < 0) {
        EXPECT_EQ(Link.Lines, TLines{"change"});
        EXPECT_EQ(Link.HidDevice, nullptr);
        return;
    }
    const std::string& path = paths[static_cast<std::size_t>(lamp)];
    // The index in the line is the lamp's place in the plug order, for example 2 for LampLast.
    EXPECT_EQ(Link.Lines, (TLines{"change", "recognised " + path + " at " + std::to_string(lamp)}));
    ASSERT_NE(Link.HidDevice, nullptr);
    EXPECT_EQ(Link.HidDevice->DevicePath(), path);
    EXPECT_TRUE(Link.HidDevice->IsCheckedOut());
}

// The cases cover no device, the lamp alone, the lamp first and last, and devices that share only
// the vendor or only the product id with the lamp. Those last ones are not recognised.
INSTANTIATE_TEST_SUITE_P(
    Lists, HidControllerLampAtStart,
    ::testing::Values(
        TStartCase{"NoDevice", {}, -1}, TStartCase{"LampAlone", {fake::LampDevice()}, 0},
        TStartCase{"LampFirstOthersAfter",
                   {fake::LampDevice(), fake::OtherDevice(0x046D, 0xC077), fake::OtherDevice(1, 2)},
                   0},
        TStartCase{"LampLast", {fake::OtherDevice(0x046D, 0xC077), fake::OtherDevice(1, 2), fake::LampDevice()}, 2},
        TStartCase{"OnlyOthers", {fake::OtherDevice(0x046D, 0xC077)}, -1},
        TStartCase{"LampVendorOtherProduct", {fake::OtherDevice(0xFAFA, 4)}, -1},
        TStartCase{"LampProductOtherVendor", {fake::OtherDevice(0xFAFB, 3)}, -1}),
    [](const auto& info) { return info.param.Name; });

TEST_F(HidControllerLampLink, ShowsTheLampsStringsAsUnicodeAndNothingForAMissingOne) {
    fake::TFakeDevice lamp = fake::LampDevice();
    lamp.SerialNumber.reset();
    lamp.Product = L"Лампа ЦМУ \U0001F4A1";
    lamp.Manufacturer = L"";
    fake::AddDevice(lamp);
    Start();
    ASSERT_NE(Link.HidDevice, nullptr);
    // The same string rules hold as for a device checked out directly: a missing or empty string
    // comes back empty.
    EXPECT_TRUE(Link.HidDevice->SerialNumberString().isEmpty());
    EXPECT_EQ(Link.HidDevice->ProductString(), QString::fromUtf8("Лампа ЦМУ \xF0\x9F\x92\xA1"));
    EXPECT_TRUE(Link.HidDevice->ManufacturerString().isEmpty());
}

TEST_F(HidControllerLampLink, ARemovedLampIsGivenUpAndItsObjectGivenBackAfterTheNotice) {
    const std::string other = fake::AddDevice(fake::OtherDevice(1, 2));
    const std::string lamp = fake::AddDevice(fake::LampDevice());
    Start();
    ASSERT_NE(Link.HidDevice, nullptr);
    Link.Lines.clear();

    fake::RemoveDevice(lamp);
    ASSERT_TRUE(DeliverNotice());
    EXPECT_EQ(Link.Lines, (TLines{"unplug " + lamp, "change"}));
    EXPECT_EQ(Link.HidDevice, nullptr);
    // The other device stays listed.
    EXPECT_EQ(Controller->Count(), 1);
    // The deferred check-in stops the reader and lets the object go.
    EXPECT_TRUE(RunEventLoopUntil([&] { return fake::OpenHandleCount(lamp) == 0; }));
    // The other device was never checked out, so it keeps just its own handle.
    EXPECT_EQ(fake::OpenHandleCount(other), 1);
}

TEST_F(HidControllerLampLink, ALampGivenBackInsideItsOwnUnplugOutlivesTheNotice) {
    const std::string lamp = fake::AddDevice(fake::LampDevice());
    // With this set, the link gives the lamp back inside its unplug handler instead of after the
    // notice.
    Link.GiveBackGoneLampAtOnce = true;
    Start();
    ASSERT_NE(Link.HidDevice, nullptr);
    Link.Lines.clear();

    fake::RemoveDevice(lamp);
    ASSERT_TRUE(DeliverNotice());
    EXPECT_EQ(Link.Lines, (TLines{"unplug " + lamp, "change"}));
    // Both of the lamp's handles are already closed when DeliverNotice returns.
    EXPECT_EQ(fake::OpenHandleCount(lamp), 0);
}

TEST_F(HidControllerLampLink, AnotherDeviceRemovedWhileTheLampIsHeldGivesItUpAndFindsItAgain) {
    const std::string other = fake::AddDevice(fake::OtherDevice(1, 2));
    const std::string lamp = fake::AddDevice(fake::LampDevice());
    Start();
    THidDevice* const held = Link.HidDevice;
    ASSERT_NE(held, nullptr);
    Link.Lines.clear();

    fake::RemoveDevice(other);
    ASSERT_TRUE(DeliverNotice());
    // On change, the link gives up the lamp and checks it out again. It now stands at 0 because
    // the removed device before it has left the list.
    EXPECT_EQ(Link.Lines, (TLines{"unplug " + other, "change", "recognised " + lamp + " at 0"}));
    // The same object comes back; only its index moved.
    EXPECT_EQ(Link.HidDevice, held);
    EXPECT_TRUE(held->IsCheckedOut());

    // Its new reader delivers.
    fake::QueueInputReport(lamp, {1, 2, 3});
    // Data lines read "data <path> id <id>: <bytes>". Here the id is 0, the one put in front of
    // reports without ids.
    EXPECT_TRUE(RunEventLoopUntil([&] { return Link.Lines.back() == "data " + lamp + " id 0: 1 2 3"; }));
}

TEST_F(HidControllerLampLink, AnotherDeviceAddedWhileTheLampIsHeldKeepsTheSameLamp) {
    const std::string lamp = fake::AddDevice(fake::LampDevice());
    Start();
    THidDevice* const held = Link.HidDevice;
    ASSERT_NE(held, nullptr);
    Link.Lines.clear();

    fake::AddDevice(fake::OtherDevice(1, 2));
    ASSERT_TRUE(DeliverNotice());
    // The check-out is refused (the lamp is out already) and the lamp kept.
    EXPECT_EQ(Link.Lines, (TLines{"change", "recognised " + lamp + " at 0"}));
    // The held pointer is unchanged, and the kept check-out still reads below.
    EXPECT_EQ(Link.HidDevice, held);
    fake::QueueInputReport(lamp, {4});
    EXPECT_TRUE(RunEventLoopUntil([&] { return Link.Lines.back() == "data " + lamp + " id 0: 4"; }));
}

TEST_F(HidControllerLampLink, ALampPluggedInAgainIsFoundAsANewDevice) {
    fake::TFakeDevice description = fake::LampDevice();
    const std::string lamp = fake::AddDevice(description);
    Start();
    THidDevice* const first = Link.HidDevice;
    ASSERT_NE(first, nullptr);

    fake::RemoveDevice(lamp);
    ASSERT_TRUE(DeliverNotice());
    // After the notice, the link holds nothing until a lamp comes back.
    ASSERT_EQ(Link.HidDevice, nullptr);
    Link.Lines.clear();

    // A new node path makes it a different device to the controller.
    description.Path = "/dev/hidraw7";
    fake::AddDevice(description);
    ASSERT_TRUE(DeliverNotice());
    // The old entry is gone, so the new lamp is at 0.
    EXPECT_EQ(Link.Lines, (TLines{"change", "recognised /dev/hidraw7 at 0"}));
    fake::QueueInputReport("/dev/hidraw7", {9, 8});
    EXPECT_TRUE(RunEventLoopUntil([&] { return Link.Lines.back() == "data /dev/hidraw7 id 0: 9 8"; }));
}

// Unplugged and plugged in again before the program took the notice:
// hidraw gives the new lamp the old node, and the old handle is dead.
TEST_F(HidControllerLampLink, ALampReplugedAtItsOwnNodeBeforeTheNoticeIsGivenUpAndFoundAnew) {
    const std::string lamp = fake::AddDevice(fake::LampDevice());
    Start();
    ASSERT_NE(Link.HidDevice, nullptr);
    Link.Lines.clear();

    fake::RemoveDevice(lamp);
    fake::TFakeDevice again = fake::LampDevice();
    again.Path = lamp;
    // Removal and arrival both happen before any notice, so a single rescan sees the same path
    // with a new device behind it.
    fake::AddDevice(again);
    ASSERT_TRUE(DeliverNotice());
    // The same path is not taken as the same device: the old one is unplugged and the new one
    // recognised.
    EXPECT_EQ(Link.Lines, (TLines{"unplug " + lamp, "change", "recognised " + lamp + " at 0"}));
    ASSERT_NE(Link.HidDevice, nullptr);

    const std::vector<std::uint8_t> report(21, 7);
    // A whole 21-byte report goes through the new lamp's handle.
    EXPECT_TRUE(Link.HidDevice->Write(report).Succeeded);
    EXPECT_EQ(fake::WrittenReports(lamp).size(), 1u);
    fake::QueueInputReport(lamp, {5, 6});
    EXPECT_TRUE(RunEventLoopUntil([&] { return Link.Lines.back() == "data " + lamp + " id 0: 5 6"; }));
    // The old lamp's handles close with its deferred check-in.
    EXPECT_TRUE(RunEventLoopUntil([&] { return fake::TotalOpenHandles() == 2; }));
}

}  // namespace
}  // namespace tessarine::hid_test

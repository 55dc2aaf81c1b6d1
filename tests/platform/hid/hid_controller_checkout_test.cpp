// Lending devices out and taking them back; the capabilities and the write.
#include <QString>

#include <tuple>

#include "platform/hid/hid_test_support.h"

namespace tessarine::hid_test {
namespace {

namespace fake = fake_hidapi;

// Exercises lending a listed device out through the controller and taking it back, and what a lent
// device offers: its strings, report lengths and writes. Each test adds fake devices first, then
// Start builds the controller and waits for the first scan, so index 0 is the first device added.
// CheckOutByIndex fills the caller's pointer, and CheckIn or CheckInLater empties it. The fake's
// handle counts show when a device's reader has really stopped. TearDown destroys the controller
// before the base fixture tears down.
class HidControllerCheckOut : public THidTest {
protected:
    // Devices must be added before this call: the first scan runs from the event loop, and waiting
    // for "change" makes sure the list is filled before any check-out.
    void Start() {
        Controller = std::make_unique<THidDeviceController>(Log);
        ASSERT_TRUE(RunEventLoopUntil([&] { return Log.Has("change"); }));
    }
    void TearDown() override {
        Controller.reset();
        THidTest::TearDown();
    }

    TEventLog Log;
    std::unique_ptr<THidDeviceController> Controller;
};

TEST_F(HidControllerCheckOut, RefusesABadIndexOrADeviceOutAlreadyAndEmptiesTheReferenceFirst) {
    fake::AddDevice(PlainDevice());
    Start();
    THidDevice* first = nullptr;
    ASSERT_TRUE(Controller->CheckOutByIndex(first, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsCheckedOut());

    // With one device, index 0 is already out, 1 is past the end and -1 is below it. Each refusal
    // must still set the pointer to null, which is why it starts as a copy of the valid one.
    for (const int index : {0, 1, -1}) {
        THidDevice* second = first;
        EXPECT_FALSE(Controller->CheckOutByIndex(second, index)) << index;
        EXPECT_EQ(second, nullptr) << index;
    }
    Controller->CheckIn(first);
    EXPECT_EQ(first, nullptr);
}

TEST_F(HidControllerCheckOut, ADeviceGivenBackCanBeCheckedOutAgainAtOnceAtTheSameIndex) {
    const std::string path = fake::AddDevice(PlainDevice());
    Start();
    THidDevice* device = nullptr;
    ASSERT_TRUE(Controller->CheckOutByIndex(device, 0));
    THidDevice* const object = device;
    // The object's own handle and its reader's.
    EXPECT_EQ(fake::OpenHandleCount(path), 2);

    Controller->CheckIn(device);
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(object->IsCheckedOut());
    // Check-in stops only the reader; the object stays listed with its own handle open, so the
    // count drops from 2 to 1.
    EXPECT_EQ(fake::OpenHandleCount(path), 1);

    ASSERT_TRUE(Controller->CheckOutByIndex(device, 0));
    // The second check-out gives back the same object, so the list keeps its objects across
    // check-ins.
    EXPECT_EQ(device, object);
    Controller->CheckIn(device);
}

TEST_F(HidControllerCheckOut, CheckInLaterGivesBackOnceTheEventLoopRuns) {
    const std::string path = fake::AddDevice(PlainDevice());
    Start();
    THidDevice* device = nullptr;
    ASSERT_TRUE(Controller->CheckOutByIndex(device, 0));
    THidDevice* const object = device;

    // The pointer is emptied at once, but the device stays out until the queued check-in runs on
    // the event loop.
    Controller->CheckInLater(device);
    EXPECT_EQ(device, nullptr);
    EXPECT_TRUE(object->IsCheckedOut());
    ASSERT_TRUE(RunEventLoopUntil([&] { return !object->IsCheckedOut(); }));
    EXPECT_EQ(fake::OpenHandleCount(path), 1);
}

TEST_F(HidControllerCheckOut, ACheckOutBeforeAPendingCheckInRunsCancelsIt) {
    fake::AddDevice(PlainDevice());
    Start();
    THidDevice* device = nullptr;
    ASSERT_TRUE(Controller->CheckOutByIndex(device, 0));
    THidDevice* copy = device;

    // CheckInLater empties device, so the copy is the only way to reach the object for the
    // immediate check-in that follows.
    Controller->CheckInLater(device);
    Controller->CheckIn(copy);
    ASSERT_TRUE(Controller->CheckOutByIndex(device, 0));
    // The 50 ms give the queued check-in time to run. The device still being out afterwards shows
    // that the new check-out cancelled it.
    RunEventLoopFor(50ms);
    EXPECT_TRUE(device->IsCheckedOut());
    Controller->CheckIn(device);
}

TEST_F(HidControllerCheckOut, GivingBackAStaleOrEmptyReferenceDoesNothing) {
    fake::AddDevice(PlainDevice());
    Start();
    THidDevice* device = nullptr;
    // Both calls get a null pointer and must do nothing.
    Controller->CheckIn(device);
    Controller->CheckInLater(device);

    ASSERT_TRUE(Controller->CheckOutByIndex(device, 0));
    THidDevice* copy = device;
    Controller->CheckIn(device);
    Controller->CheckIn(copy);  // not out any more
    EXPECT_EQ(copy, nullptr);
    // The device can still be checked out, so the stale call left the controller's state as it
    // was.
    ASSERT_TRUE(Controller->CheckOutByIndex(device, 0));
    Controller->CheckIn(device);
}

TEST_F(HidControllerCheckOut, TheStringsComeAsUnicodeAndAMissingOneAsEmpty) {
    fake::TFakeDevice named = PlainDevice();
    // A missing serial and an empty manufacturer must both read back as an empty QString.
    named.SerialNumber.reset();
    named.Product = L"Лампа ЦМУ \U0001F4A1";
    named.Manufacturer = L"";
    fake::AddDevice(named);
    Start();
    THidDevice* device = nullptr;
    ASSERT_TRUE(Controller->CheckOutByIndex(device, 0));
    EXPECT_TRUE(device->SerialNumberString().isEmpty());
    // The wide literal's last character lies outside 16 bits. Its four UTF-8 bytes here check that
    // it survives the conversion whole.
    EXPECT_EQ(device->ProductString(), QString::fromUtf8("Лампа ЦМУ \xF0\x9F\x92\xA1"));
    EXPECT_TRUE(device->ManufacturerString().isEmpty());
    Controller->CheckIn(device);
}

// The controller still looks at a gone device after its unplug handler, so
// the handler may give it back at once or after the notice.
TEST_F(HidControllerCheckOut, ADeviceThatWentMayBeGivenBackInsideItsUnplug) {
    // Both rounds rebuild everything. Reset clears the fake, the log is cleared, and the
    // controller is destroyed at the end so the next Start scans from scratch.
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "at once" : "after the notice");
        fake::Reset();
        const std::string path = fake::AddDevice(PlainDevice());
        Log.Lines.clear();
        Start();
        THidDevice* device = nullptr;
        ASSERT_TRUE(Controller->CheckOutByIndex(device, 0));
        // The hook captures device by reference, so CheckIn or CheckInLater empties the test's own
        // pointer. The check shows the handler gets the very object that was out.
        Log.UnplugHook = [&](THidDevice& gone) {
            EXPECT_EQ(&gone, device);
            if (atOnce)
                Controller->CheckIn(device);
            else
                Controller->CheckInLater(device);
        };
        Log.Lines.clear();

        fake::RemoveDevice(path);
        ASSERT_TRUE(DeliverNotice());
        EXPECT_EQ(Log.Lines, (TLines{"unplug " + path, "change"}));
        EXPECT_EQ(Controller->Count(), 0);
        // Only a check-in inside the handler closes both handles before DeliverNotice returns. A
        // deferred one closes them later, which the wait below covers in both rounds.
        if (atOnce) {
            EXPECT_EQ(fake::OpenHandleCount(path), 0);
        }
        EXPECT_TRUE(RunEventLoopUntil([&] { return fake::OpenHandleCount(path) == 0; }));
        Log.UnplugHook = nullptr;
        Controller.reset();
    }
}

TEST_F(HidControllerCheckOut, ReportLengthsComeFromTheDescriptor) {
    fake::TFakeDevice blind = fake::OtherDevice(1, 2);
    blind.ReportDescriptor.clear();
    fake::TFakeDevice numbered = fake::OtherDevice(3, 4);
    numbered.ReportDescriptor = fake::MakeReportDescriptor(5, 7, 9);
    fake::AddDevice(PlainDevice());
    fake::AddDevice(blind);
    fake::AddDevice(numbered);
    Start();

    std::vector<std::tuple<int, int, bool>> lengths;
    Log.EnumerateHook = [&](THidDevice& device, int) {
        lengths.emplace_back(device.InputReportByteLength(), device.OutputReportByteLength(), device.NumberedReports());
        return true;
    };
    Controller->Enumerate();
    // The plain device declares 12 bytes in and 21 out without ids, and a cleared descriptor gives
    // 0 and 0. The numbered one gives 6 and 8 with ids. The order follows the plug order.
    EXPECT_EQ(lengths, (std::vector<std::tuple<int, int, bool>>{{12, 21, false}, {0, 0, false}, {6, 8, true}}));
}

TEST_F(HidControllerCheckOut, WritesGoToTheDeviceWholeAndFailOnceItIsGone) {
    const std::string path = fake::AddDevice(PlainDevice());
    Start();
    THidDevice* device = nullptr;
    ASSERT_TRUE(Controller->CheckOutByIndex(device, 0));

    // The buffer is exactly the declared output length, 21, filled with 0, 1, 2 and so on.
    TBytes report(static_cast<std::size_t>(device->OutputReportByteLength()));
    for (std::size_t i = 0; i < report.size(); ++i) report[i] = static_cast<std::uint8_t>(i);
    const THidWriteResult written = device->Write(report);
    EXPECT_TRUE(written.Succeeded);
    EXPECT_EQ(written.BytesWritten, 21u);
    // An empty write reports success but sends nothing, as the single recorded report below shows.
    EXPECT_TRUE(device->Write({}).Succeeded);
    EXPECT_EQ(fake::WrittenReports(path), std::vector<TBytes>{report});

    fake::RemoveDevice(path);
    // Once the fake device is removed, writing through the still-held object fails even before any
    // notice.
    EXPECT_FALSE(device->Write(report).Succeeded);
    Controller->CheckIn(device);
}

TEST_F(HidControllerCheckOut, DestroyingTheControllerClosesDevicesStillOut) {
    const std::string path = fake::AddDevice(PlainDevice());
    Start();
    THidDevice* device = nullptr;
    ASSERT_TRUE(Controller->CheckOutByIndex(device, 0));
    fake::QueueInputReport(path, {1});
    // The reader has taken the queued report and is waiting to hand it over, so destruction must
    // stop a reader in the middle of delivering.
    ASSERT_TRUE(fake::WaitUntilInputRead(path, 1, 2s));
    Controller.reset();
    EXPECT_EQ(fake::TotalOpenHandles(), 0);
    RunEventLoopFor(50ms);
    // The report read before destruction is never delivered.
    EXPECT_EQ(Log.CountOf("data"), 0u);
}

}  // namespace
}  // namespace tessarine::hid_test

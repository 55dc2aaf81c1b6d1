// Input reports of checked-out devices, handed to the GUI thread one at a time.
#include <QThread>

#include "base/app_error.h"
#include "platform/hid/hid_test_support.h"

namespace tessarine::hid_test {
namespace {

namespace fake = fake_hidapi;

// Checks how input reports of a checked-out device reach the handler on the GUI thread: the bytes
// as delivered, one report at a time, and what happens when the device is given back meanwhile.
// Start adds one fake device, builds the controller, waits for the first scan and checks the
// device out at index 0. It then clears the log so only data lines remain. The fake queues reports
// for the device's reader to take, and Data builds the expected line for the device's path.
class HidControllerReading : public THidTest {
protected:
    // Lists the device and checks it out.
    void Start(const fake::TFakeDevice& description) {
        Path = fake::AddDevice(description);
        Controller = std::make_unique<THidDeviceController>(Log);
        ASSERT_TRUE(RunEventLoopUntil([&] { return Log.Has("change"); }));
        // Device is filled here, and it is the pointer the tests later give back.
        ASSERT_TRUE(Controller->CheckOutByIndex(Device, 0));
        Log.Lines.clear();
    }
    void TearDown() override {
        Controller.reset();
        THidTest::TearDown();
    }
    // The text after "id " is the report id, a colon and the bytes, for example "0: 1 2".
    std::string Data(const std::string& rest) const { return "data " + Path + " id " + rest; }

    TEventLog Log;
    std::unique_ptr<THidDeviceController> Controller;
    THidDevice* Device = nullptr;
    std::string Path;
};

struct TReportCase {
    std::string Name;
    fake::TFakeDevice Description;
    TBytes AsRead;
    std::string Delivered;  // after "id "
};

void PrintTo(const TReportCase& c, std::ostream* out) { *out << c.Name; }

// A device whose reports carry ids. The reports read for it below start with id 5.
fake::TFakeDevice Numbered() {
    fake::TFakeDevice description = fake::OtherDevice(1, 2);
    description.ReportDescriptor = fake::MakeReportDescriptor(4, 4, 5);
    return description;
}

class HidControllerReports : public HidControllerReading, public ::testing::WithParamInterface<TReportCase> {};

TEST_P(HidControllerReports, ReachTheHandlerWithTheirIdAndTheBytesAfterIt) {
    Start(GetParam().Description);
    fake::QueueInputReport(Path, GetParam().AsRead);
    ASSERT_TRUE(RunEventLoopUntil([&] { return !Log.Lines.empty(); }));
    // Waiting on after the first line shows that no second line follows.
    RunEventLoopFor(20ms);
    EXPECT_EQ(Log.Lines, TLines{Data(GetParam().Delivered)});
}

// The plain device's input length is 12 including the id byte, so 13 bytes read keep 11 data
// bytes. With no descriptor the length is 0, and all 300 bytes are kept.
INSTANTIATE_TEST_SUITE_P(
    Reports, HidControllerReports,
    ::testing::Values(
        // Without report ids hidraw gives the data alone; id 0 is put in front.
        TReportCase{
            "UnnumberedWhole", PlainDevice(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "0: 1 2 3 4 5 6 7 8 9 10 11"},
        TReportCase{"UnnumberedShort", PlainDevice(), {200, 100, 50}, "0: 200 100 50"},
        TReportCase{"UnnumberedLongerThanDeclaredIsCut",
                    PlainDevice(),
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                    "0: 1 2 3 4 5 6 7 8 9 10 11"},
        TReportCase{"NumberedWhole", Numbered(), {5, 1, 2, 3, 4}, "5: 1 2 3 4"},
        TReportCase{"NumberedIdAlone", Numbered(), {5}, "5:"},
        // A device whose descriptor cannot be read is read as one without ids.
        TReportCase{"NoDescriptor",
                    [] {
                        fake::TFakeDevice description = fake::OtherDevice(1, 2);
                        description.ReportDescriptor.clear();
                        return description;
                    }(),
                    TBytes(300, 7),
                    "0:" +
                        [] {
                            std::string bytes;
                            for (int i = 0; i < 300; ++i) bytes += " 7";
                            return bytes;
                        }()}),
    [](const auto& info) { return info.param.Name; });

TEST_F(HidControllerReading, TheNextReportIsReadOnlyAfterTheHandlerHasReturned) {
    Start(PlainDevice());
    std::vector<int> readInHandler;
    // The handler records how many reports the fake has handed out while it runs. The values 1, 2,
    // 3 mean the reader took each next report only after the handler returned.
    Log.DataHook = [&](THidDevice&, std::uint8_t, const std::uint8_t*, std::uint16_t) {
        // Give the reading thread every chance to run ahead.
        QThread::msleep(30);
        readInHandler.push_back(fake::InputReportsRead(Path));
    };
    fake::QueueInputReport(Path, {1});
    fake::QueueInputReport(Path, {2});
    fake::QueueInputReport(Path, {3});
    ASSERT_TRUE(RunEventLoopUntil([&] { return Log.Lines.size() == 3; }));
    EXPECT_EQ(Log.Lines, (TLines{Data("0: 1"), Data("0: 2"), Data("0: 3")}));
    EXPECT_EQ(readInHandler, (std::vector<int>{1, 2, 3}));
}

TEST_F(HidControllerReading, GivingBackWhileAReportWaitsForTheGuiThreadDropsItWithoutDeadlock) {
    Start(PlainDevice());
    fake::QueueInputReport(Path, {1, 2});
    // The reader has the report and waits for this thread, which is not
    // running its event loop.
    ASSERT_TRUE(fake::WaitUntilInputRead(Path, 1, 2s));
    // The pause lets the reader reach its wait for this thread.
    QThread::msleep(20);

    // CheckIn here must stop a reader that is blocked on this very thread without waiting on it
    // forever, and its report is thrown away.
    Controller->CheckIn(Device);
    RunEventLoopFor(50ms);
    EXPECT_TRUE(Log.Lines.empty());

    // Checked out again at once, it reads anew.
    ASSERT_TRUE(Controller->CheckOutByIndex(Device, 0));
    fake::QueueInputReport(Path, {3});
    ASSERT_TRUE(RunEventLoopUntil([&] { return !Log.Lines.empty(); }));
    EXPECT_EQ(Log.Lines, TLines{Data("0: 3")});
}

TEST_F(HidControllerReading, AHandlerMayGiveTheDeviceBackAndStillReadItsReport) {
    Start(PlainDevice());
    std::vector<int> seen;
    Log.DataHook = [&](THidDevice&, std::uint8_t, const std::uint8_t* data, std::uint16_t size) {
        // The bytes are copied only after CheckIn, so the data stays readable until the handler
        // returns. The queued report 10 is never delivered.
        Controller->CheckIn(Device);
        seen.assign(data, data + size);
    };
    fake::QueueInputReport(Path, {7, 8, 9});
    fake::QueueInputReport(Path, {10});
    ASSERT_TRUE(RunEventLoopUntil([&] { return !Log.Lines.empty(); }));
    RunEventLoopFor(50ms);
    EXPECT_EQ(Log.Lines, TLines{Data("0: 7 8 9")});
    EXPECT_EQ(seen, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(Device, nullptr);
}

TEST_F(HidControllerReading, AnErrorRaisedByTheHandlerDoesNotStopTheReading) {
    Start(PlainDevice());
    Log.DataHook = [](THidDevice&, std::uint8_t, const std::uint8_t* data, std::uint16_t) {
        // The throw leaves the handler and reaches the event loop, where the fixture counts it.
        // The reader goes on with report 2.
        if (data[0] == 1) throw FloatOverflowError();
    };
    fake::QueueInputReport(Path, {1});
    fake::QueueInputReport(Path, {2});
    ASSERT_TRUE(RunEventLoopUntil([&] { return Log.Lines.size() == 2; }));
    EXPECT_EQ(Log.Lines, (TLines{Data("0: 1"), Data("0: 2")}));
    EXPECT_EQ(ErrorsCaughtAtEventLoop, 1);
}

TEST_F(HidControllerReading, AReaderWhoseDeviceFailsWaitsToBeGivenBack) {
    Start(PlainDevice());
    // No notice follows, so the device stays listed.
    fake::RemoveDevice(Path);
    // The reader sees failures now; nothing is delivered and nothing hangs.
    RunEventLoopFor(250ms);
    EXPECT_TRUE(Log.Lines.empty());
    Controller->CheckIn(Device);
    // Only the reader's handle is closed; the listed object keeps its own.
    EXPECT_EQ(fake::OpenHandleCount(Path), 1);
}

TEST_F(HidControllerReading, DevicesNotCheckedOutAreNotRead) {
    Start(PlainDevice());
    Controller->CheckIn(Device);
    fake::QueueInputReport(Path, {1});
    // 150 ms is long enough for a running reader to deliver, yet nothing arrives.
    RunEventLoopFor(150ms);
    EXPECT_TRUE(Log.Lines.empty());
}

}  // namespace
}  // namespace tessarine::hid_test

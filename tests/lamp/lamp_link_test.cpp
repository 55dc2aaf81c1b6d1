// The lamp link over the HID device controller, on the scripted bus: the held
// lamp gets each report whole, the lamp is held through devices coming and
// going, and a lamp the user may not open is told on standard error. What the
// window shows of it is tested with the window.
#include "lamp/lamp_link.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "lamp/lamp_report_layout.h"
#include "platform/hid/fake_hidapi/fake_hidapi.h"
#include "support/event_loop.h"

namespace tessarine {
namespace {

namespace fake = fake_hidapi;

// Notes what the link shows, in order; the rest is the window's business.
class RecordingView final : public LampLinkView {
public:
    std::vector<std::string> events;
    std::vector<QString> statusTexts;

    long Count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }

    void ShowLampNotFound() override { events.push_back("not found"); }
    void ShowLampRecognised(const QString&, const QString&, const QString&) override { events.push_back("recognised"); }
    void TurnAutoCaptionRed() override {}
    void DisableAllControls() override { events.push_back("off"); }
    void SetStatusPanelText(const QString& text) override { statusTexts.push_back(text); }
    void SetLevelTrackBarPosition(Channel, int) override {}
    void SetDelayCaption(const QString&) override {}
};

class CapturedStandardError {
public:
    CapturedStandardError() : previous_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CapturedStandardError() { std::cerr.rdbuf(previous_); }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;
    std::string Text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

// One device notice, handled before this returns.
void Notice() {
    const int before = fake::NoticesTaken();
    fake::RaiseNotice();
    EXPECT_TRUE(RunEventLoopUntil([before] { return fake::NoticesTaken() > before; }));
}

class LampLinkTest : public ::testing::Test {
protected:
    // The controller raises its events from the Qt event loop.
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) application_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    static void TearDownTestSuite() { application_.reset(); }

    void SetUp() override { fake::Reset(); }
    void TearDown() override {
        link_.reset();
        EXPECT_TRUE(RunEventLoopUntil([] { return fake::TotalOpenHandles() == 0; }));
        fake::Reset();
    }

    // Makes the link and runs the event loop through the controller's first scan.
    LampLink& Start() {
        link_ = std::make_unique<LampLink>(state_, view_);
        EXPECT_TRUE(RunEventLoopUntil([this] { return view_.Count("not found") > 0; }));
        return *link_;
    }

    SharedState state_;
    RecordingView view_;

private:
    std::unique_ptr<LampLink> link_;
    static inline int argc_ = 1;
    static inline char name_[] = "lamp_tests";
    static inline char* argv_[] = {name_, nullptr};
    static inline std::unique_ptr<QCoreApplication> application_;
};

TEST_F(LampLinkTest, TheHeldLampGetsEachReportInOneWriteOfItsOutputLength) {
    const std::string lamp = fake::AddDevice(fake::LampDevice());
    LampLink& link = Start();
    ASSERT_NE(link.HeldLamp(), nullptr);
    EXPECT_EQ(view_.Count("recognised"), 1);

    state_.WorkMode = ModeTime;
    link.SendUSB();
    const std::vector<std::vector<std::uint8_t>> written = fake::WrittenReports(lamp);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].size(), LampControlReportLength);
    EXPECT_EQ(written[0][LampControlByte::WorkMode], ModeAuto);
    EXPECT_EQ(written[1].size(), LampControlReportLength);
    EXPECT_EQ(written[1][LampControlByte::WorkMode], ModeTime);
}

// --- Devices coming and going while the lamp is held ---

struct NoticeCase {
    std::string name;
    // Changes the bus of a lamp after another device and gives the notices;
    // returns the lamp's node afterwards.
    std::function<std::string(const std::string& lamp, const std::string& other)> change;
    std::vector<std::string> shown;  // what the view showed meanwhile
    bool keepsTheObject;
    int openHandles;  // once every gone device was given back
};

void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

class LampLinkThroughNotices : public LampLinkTest, public ::testing::WithParamInterface<NoticeCase> {};

// Whatever came or went, the lamp ends held and checked out at its node, the
// pass that found it sent mode 1, and its writes and input reports go through.
TEST_P(LampLinkThroughNotices, EndsHoldingTheLampWithItsReportsGoingBothWays) {
    const std::string other = fake::AddDevice(fake::OtherDevice(1, 2));
    const std::string lamp = fake::AddDevice(fake::LampDevice());
    LampLink& link = Start();
    THidDevice* const before = link.HeldLamp();
    ASSERT_NE(before, nullptr);
    view_.events.clear();
    state_.WorkMode = ModeManual;

    const std::string path = GetParam().change(lamp, other);

    EXPECT_EQ(view_.events, GetParam().shown);
    THidDevice* const held = link.HeldLamp();
    ASSERT_NE(held, nullptr);
    if (GetParam().keepsTheObject) {
        EXPECT_EQ(held, before);
    }
    EXPECT_EQ(held->DevicePath(), path);
    EXPECT_TRUE(held->IsCheckedOut());
    EXPECT_EQ(state_.WorkMode, ModeAuto);
    ASSERT_FALSE(fake::WrittenReports(path).empty());
    EXPECT_EQ(fake::WrittenReports(path).back()[LampControlByte::WorkMode], ModeAuto);

    const std::size_t written = fake::WrittenReports(path).size();
    link.SendUSB();
    EXPECT_EQ(fake::WrittenReports(path).size(), written + 1);

    std::vector<std::uint8_t> input(LampStatusReportDataLength, 0);
    input[LampStatusByte::VersionMajor] = 4;
    input[LampStatusByte::VersionMinor] = 2;
    fake::QueueInputReport(path, input);
    EXPECT_TRUE(RunEventLoopUntil([this] {
        return std::find(view_.statusTexts.begin(), view_.statusTexts.end(), LampVersionText(4, 2)) !=
               view_.statusTexts.end();
    }));
    const int openHandles = GetParam().openHandles;
    EXPECT_TRUE(RunEventLoopUntil([openHandles] { return fake::TotalOpenHandles() == openHandles; }))
        << fake::TotalOpenHandles() << " handles open";
}

// A held lamp has two handles open (its object's and its reader's), any other
// listed device one.
INSTANTIATE_TEST_SUITE_P(Changes, LampLinkThroughNotices,
                         ::testing::Values(NoticeCase{"AnotherDeviceRemoved",
                                                      [](const std::string& lamp, const std::string& other) {
                                                          fake::RemoveDevice(other);
                                                          Notice();
                                                          return lamp;
                                                      },
                                                      {"off", "not found", "recognised"},
                                                      true,
                                                      2},
                                           NoticeCase{"AnotherDeviceAdded",
                                                      [](const std::string& lamp, const std::string&) {
                                                          fake::AddDevice(fake::OtherDevice(3, 4));
                                                          Notice();
                                                          return lamp;
                                                      },
                                                      {"not found", "recognised"},
                                                      true,
                                                      4},
                                           NoticeCase{"LampPluggedInAgain",
                                                      [](const std::string& lamp, const std::string&) {
                                                          fake::RemoveDevice(lamp);
                                                          Notice();
                                                          const std::string again = fake::AddDevice(fake::LampDevice());
                                                          Notice();
                                                          return again;
                                                      },
                                                      {"off", "not found", "not found", "recognised"},
                                                      false,
                                                      3},
                                           // Unplugged and plugged in again before the notice: hidraw gives the
                                           // new lamp the old node, and the old handles are dead.
                                           NoticeCase{"LampRepluggedAtItsOwnNodeBeforeTheNotice",
                                                      [](const std::string& lamp, const std::string&) {
                                                          fake::RemoveDevice(lamp);
                                                          fake::TFakeDevice again = fake::LampDevice();
                                                          again.Path = lamp;
                                                          fake::AddDevice(again);
                                                          Notice();
                                                          return lamp;
                                                      },
                                                      {"off", "not found", "recognised"},
                                                      false,
                                                      3}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LampLinkTest, ALampTheUserMayNotOpenIsToldOnceAndFoundOnceOpen) {
    fake::TFakeDevice lamp = fake::LampDevice();
    lamp.Openable = false;
    fake::TFakeDevice other = fake::OtherDevice(0xFAFA, 4);
    other.Openable = false;
    const std::string lampPath = fake::AddDevice(lamp);
    fake::AddDevice(other);

    CapturedStandardError captured;
    LampLink& link = Start();
    Notice();

    // Not found, and told once, naming the node and the rule.
    EXPECT_EQ(link.HeldLamp(), nullptr);
    const std::string text = captured.Text();
    EXPECT_EQ(text, InaccessibleLampLine(lampPath) + "\n");

    // With the rule in place udev opens the node and sends a notice.
    fake::SetOpenable(lampPath, true);
    Notice();
    EXPECT_NE(link.HeldLamp(), nullptr);
    EXPECT_EQ(captured.Text(), text);
}

}  // namespace
}  // namespace tessarine

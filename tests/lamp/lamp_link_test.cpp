// The lamp link over the HID device controller, on the scripted bus: the held
// lamp gets each report whole, and a lamp the user may not open is told on
// standard error. What the window shows of it is tested with the window.
#include "lamp/lamp_link.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lamp/lamp_report_layout.h"
#include "platform/hid/fake_hidapi/fake_hidapi.h"
#include "support/event_loop.h"

namespace tessarine {
namespace {

namespace fake = fake_hidapi;

// Counts what the link shows; the rest is the window's business.
class CountingView final : public LampLinkView {
public:
    int notFound = 0;
    int recognised = 0;

    void ShowLampNotFound() override { ++notFound; }
    void ShowLampRecognised(const QString&, const QString&, const QString&) override { ++recognised; }
    void TurnAutoCaptionRed() override {}
    void DisableAllControls() override {}
    void SetStatusPanelText(const QString&) override {}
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
        EXPECT_TRUE(RunEventLoopUntil([this] { return view_.notFound > 0; }));
        return *link_;
    }

    // One device notice, handled before this returns.
    static void Notice() {
        const int before = fake::NoticesTaken();
        fake::RaiseNotice();
        EXPECT_TRUE(RunEventLoopUntil([before] { return fake::NoticesTaken() > before; }));
    }

    SharedState state_;
    CountingView view_;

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
    EXPECT_EQ(view_.recognised, 1);

    state_.WorkMode = ModeTime;
    link.SendUSB();
    const std::vector<std::vector<std::uint8_t>> written = fake::WrittenReports(lamp);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].size(), LampControlReportLength);
    EXPECT_EQ(written[0][LampControlByte::WorkMode], ModeAuto);
    EXPECT_EQ(written[1].size(), LampControlReportLength);
    EXPECT_EQ(written[1][LampControlByte::WorkMode], ModeTime);
}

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

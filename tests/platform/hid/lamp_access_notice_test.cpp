// A lamp the user may not open is told once on standard error.
#include <iostream>
#include <sstream>

#include "platform/hid/hid_test_support.h"

namespace tessarine::hid_test {
namespace {

namespace fake = fake_hidapi;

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

using LampAccessNotice = THidTest;

TEST_F(LampAccessNotice, OneLinePerLampNodeNamesTheNodeAndTheRule) {
    fake::TFakeDevice lamp = fake::LampDevice();
    lamp.Openable = false;
    fake::TFakeDevice other = fake::OtherDevice(0xFAFA, 4);
    other.Openable = false;
    const std::string lampPath = fake::AddDevice(lamp);
    fake::AddDevice(other);

    CapturedStandardError captured;
    TLampLink link;
    THidDeviceController controller(link);
    link.Controller = &controller;
    ASSERT_TRUE(RunEventLoopUntil([&] { return !link.Lines.empty(); }));
    ASSERT_TRUE(DeliverNotice());

    // Not listed, not found, and told once.
    EXPECT_EQ(controller.Count(), 0);
    EXPECT_EQ(link.HidDevice, nullptr);
    const std::string text = captured.Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find(lampPath), std::string::npos) << text;
    EXPECT_NE(text.find("70-tessarine-lamp.rules"), std::string::npos) << text;

    // With the rule in place udev opens the node and sends a notice.
    fake::SetOpenable(lampPath, true);
    ASSERT_TRUE(DeliverNotice());
    EXPECT_NE(link.HidDevice, nullptr);
    EXPECT_EQ(captured.Text(), text);
    THidDevice* held = link.HidDevice;
    controller.CheckIn(held);
}

}  // namespace
}  // namespace tessarine::hid_test

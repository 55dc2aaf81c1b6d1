// The lamp's levels echoed through the track bars: each bar that moves stores
// its level and sends at once, so one input report yields one output report
// per changed bar, each built right after its own level was stored.
#include "lamp/lamp_report_layout.h"
#include "lamp/lamp_status_report.h"
#include "lamp/send_usb.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tessarine {
namespace {

class RecordingLamp : public HeldLampDevice {
public:
    std::vector<std::vector<std::uint8_t>> writes;
    int OutputReportByteLength() override { return 21; }
    bool WriteReport(std::span<const std::uint8_t> bytes) override {
        writes.emplace_back(bytes.begin(), bytes.end());
        return true;
    }
};

// Track bars that fire only when their position changes, with a handler that
// stores the level and sends, as the window wires them.
class TrackBarWindow : public LampStatusDisplay {
public:
    TrackBarWindow(SharedState& state, HeldLampDevice& lamp) : state_(state), lamp_(lamp) {}
    std::array<int, 4> positions{};

    void SetStatusPanelText(const QString&) override {}
    void SetDelayCaption(const QString&) override {}
    void SetLevelTrackBarPosition(Channel channel, int position) override {
        int& current = positions[static_cast<std::size_t>(channel)];
        if (current == position) {
            return;
        }
        current = position;
        state_.*FieldsOf(channel).Lamp = position;
        SendUSB(state_, &lamp_);
    }

private:
    SharedState& state_;
    HeldLampDevice& lamp_;
};

TEST(LampEchoTest, OneOutputReportPerChangedBarInChannelOrder) {
    SharedState state;
    state.WorkMode = 1;
    RecordingLamp lamp;
    TrackBarWindow window(state, lamp);
    window.positions = {10, 20, 30, 40};
    state.LampR = 10, state.LampY = 20, state.LampG = 30, state.LampB = 40;

    const std::vector<std::uint8_t> same{10, 20, 30, 40, 1, 1, 0, 0, 0, 0, 0};
    InterpretLampStatusReport(state, same, window, QLocale::c());
    EXPECT_TRUE(lamp.writes.empty());

    const std::vector<std::uint8_t> redAndBlue{11, 20, 30, 44, 1, 1, 0, 0, 0, 0, 0};
    InterpretLampStatusReport(state, redAndBlue, window, QLocale::c());
    ASSERT_EQ(lamp.writes.size(), 2u);
    const auto manualLevels = [](const std::vector<std::uint8_t>& report) {
        using B = LampControlByte;
        return std::vector<std::uint8_t>{report.at(B::LampR), report.at(B::LampY), report.at(B::LampG),
                                         report.at(B::LampB)};
    };
    EXPECT_EQ(manualLevels(lamp.writes[0]), (std::vector<std::uint8_t>{11, 20, 30, 40}));
    EXPECT_EQ(manualLevels(lamp.writes[1]), (std::vector<std::uint8_t>{11, 20, 30, 44}));
}

}  // namespace
}  // namespace tessarine

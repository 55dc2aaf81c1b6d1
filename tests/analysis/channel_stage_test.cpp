/*
 * Drives the channel stage on hand-set shown spectra and checks, mostly for the red channel, the
 * band value, the gain, the output hold and clamp, the bar rounding and the overload colour. Each
 * test starts from the design state, writes bins of SpectrumShown directly, sets switches and
 * gains, calls Run, then reads LevelR and OutR from the state and the last bar and panel from
 * RecordingIndicators. State persists across the cases of one test, so each case starts from the
 * OutR the previous case left.
 */
#include "analysis/channel_stage.h"

#include "analysis/recording_sinks.h"
#include "support/design_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessarine {
namespace {

using testing::DesignState;
using testing::RecordingIndicators;

// Index of the red channel into the recorder's per-channel arrays.
constexpr auto kR = static_cast<std::size_t>(Channel::R);

class ChannelStageTest : public ::testing::Test {
protected:
    SharedState state = DesignState();
    AnalysisSwitches switches;
    RecordingIndicators indicators;

    // Writes values into consecutive bins starting at firstBin; all other bins keep whatever they
    // already held.
    void SetShown(std::size_t firstBin, const std::vector<double>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            state.SpectrumShown[firstBin + i] = values[i];
        }
    }
    void Run() { RunChannelStage(state, switches, indicators); }
};

TEST_F(ChannelStageTest, WorkedExampleOfTheRedBand) {
    // Bins 2..6 read 100, 400, 250, 0, 50, so the maximum is 400 and the mean 800/5 = 160. Times
    // gain/100 that is 40 or 16 at gain 10, and 400 at gain 100, which the output clamps to 255
    // and flags red.
    SetShown(2, {100, 400, 250, 0, 50});
    const struct {
        int kind;
        float gain;
        double level, out;
        std::int64_t bar;
        WinColor panel;
    } cases[] = {
        {BandValueMaximum, 10, 40, 40, 40, clLime},
        {BandValueMean, 10, 16, 16, 16, clLime},
        {7, 10, 16, 16, 16, clLime},  // any item but the first means the mean
        {BandValueMaximum, 100, 400, 255, 255, clRed},
    };
    for (const auto& c : cases) {
        switches.BandValueKind = c.kind;
        state.GainR = c.gain;
        Run();
        EXPECT_EQ(state.LevelR, c.level) << c.kind << " " << c.gain;
        EXPECT_EQ(state.OutR, c.out) << c.kind << " " << c.gain;
        EXPECT_EQ(indicators.bars[kR], c.bar) << c.kind << " " << c.gain;
        EXPECT_EQ(indicators.panels[kR], c.panel) << c.kind << " " << c.gain;
    }
}

// The red channel with gain 100, so the level equals the band value.
struct JitterCase {
    const char* name;
    bool jitterOn;
    double outBefore;
    double level;
    double outAfter;
    std::int64_t bar;
};

TEST_F(ChannelStageTest, JitterAndClamp) {
    // With jitter on, a level 1 away from the held output keeps it, while 1.5 or 2 away moves it;
    // a level under 1 drops the output to 0; and any result above 255 is clamped. With jitter off
    // the output takes the level as it is, and the bar rounds half to even.
    const JitterCase cases[] = {
        {"inside the band keeps the output", true, 100, 101, 100, 100},
        {"exactly the band moves it", true, 100, 101.5, 101.5, 102},
        {"a fall beyond the band", true, 100, 98, 98, 98},
        {"a level below 1 switches off", true, 1.2, 0.8, 0, 0},
        {"no difference changes nothing", true, 50, 50, 50, 50},
        {"a level of 0.7 with the band on", true, 0, 0.7, 0, 0},
        {"a level of 0.7 with the band off", false, 0, 0.7, 0.7, 1},
        {"band off follows the level", false, 100, 101, 101, 101},
        {"300 after 255 is clamped again", true, 255, 300, 255, 255},
        {"256 after 255 is inside the band", true, 255, 256, 255, 255},
        {"a tie rounds to even on the bar", false, 0, 2.5, 2.5, 2},
    };
    for (const auto& c : cases) {
        switches.JitterOn = c.jitterOn;
        state.GainR = 100;
        state.OutR = c.outBefore;
        // Only bin 4 of the red band holds a value, so at gain 100 the level is exactly that
        // value.
        state.SpectrumShown.fill(0);
        state.SpectrumShown[4] = c.level;
        Run();
        EXPECT_EQ(state.LevelR, c.level) << c.name;
        EXPECT_EQ(state.OutR, c.outAfter) << c.name;
        EXPECT_EQ(indicators.bars[kR], c.bar) << c.name;
    }
}

TEST_F(ChannelStageTest, LevelOf300TwiceStaysClamped) {
    switches.JitterOn = true;
    state.GainR = 100;
    state.SpectrumShown[4] = 300;
    // The first run clamps 300 to 255. The second run's level is 45 above the held 255, so it
    // moves again and is clamped again.
    Run();
    EXPECT_EQ(state.OutR, 255);
    Run();
    EXPECT_EQ(state.OutR, 255);
    EXPECT_EQ(indicators.panels[kR], clRed);
}

TEST_F(ChannelStageTest, OverloadComparesTheRoundedLevel) {
    // Levels are rounded half to even before the comparison, so 230.5 becomes 230 and stays lime,
    // while 230.6 becomes 231 and turns red. With the design overload level, 230 is the highest
    // rounded level that stays lime.
    const struct {
        double level;
        WinColor panel;
    } cases[] = {{230.5, clLime}, {230.6, clRed}, {231.5, clRed}, {229.5, clLime}, {230.4, clLime}};
    state.GainR = 100;
    for (const auto& c : cases) {
        state.SpectrumShown[4] = c.level;
        Run();
        EXPECT_EQ(indicators.panels[kR], c.panel) << c.level;
    }
}

TEST_F(ChannelStageTest, BandShapes) {
    const struct {
        const char* name;
        std::int32_t binMin, binMax;
        int kind;
        double value;
    } cases[] = {
        {"empty band, maximum", 6, 2, BandValueMaximum, 0},
        {"empty band, mean", 6, 2, BandValueMean, 0},
        {"one bin, maximum", 3, 3, BandValueMaximum, 400},
        {"one bin, mean", 3, 3, BandValueMean, 400},
        {"mean of 2 and 4", 10, 11, BandValueMean, 3},
        {"maximum of 2 and 4", 10, 11, BandValueMaximum, 4},
        {"bins before the spectrum read as 0", -3, 0, BandValueMean, 2.5},
    };
    // Bin 0 holds 10, so the band -3..0 averages 10 over four bins to 2.5, with the three negative
    // bins counting as 0.
    SetShown(0, {10, 0, 100, 400, 250, 0, 50});
    SetShown(10, {2, 4});
    // Bin 1023 is the only nonzero bin inside the 1020..1100 band checked after the loop.
    state.SpectrumShown[1023] = 800;
    state.GainR = 100;
    for (const auto& c : cases) {
        switches.BandValueKind = c.kind;
        state.BinMinR = c.binMin, state.BinMaxR = c.binMax;
        // A nonzero start shows that a zero level forces OutR and the bar to 0 and leaves the
        // panel lime.
        state.OutR = 17;
        Run();
        EXPECT_EQ(state.LevelR, c.value) << c.name;
        if (c.value == 0) {
            EXPECT_EQ(state.OutR, 0) << c.name;
            EXPECT_EQ(indicators.bars[kR], 0) << c.name;
            EXPECT_EQ(indicators.panels[kR], clLime) << c.name;
        }
    }
    // With the bins beyond the spectrum read as 0, the mean of the 1020..1100 band is 800/81.
    state.BinMinR = 1020, state.BinMaxR = 1100;
    Run();
    EXPECT_EQ(state.LevelR, 800.0 / 81);
}

TEST_F(ChannelStageTest, GainFactorIsFormedFromTheSingleGain) {
    state.GainR = 0.1f;  // 0.100000001490116...
    state.SpectrumShown[4] = 1000;
    Run();
    // The expected value widens the float exactly and forms 0.1f / 100 * 1000 in long double,
    // rounding once to double. A gain read as decimal 0.1 would give 1.0 instead.
    EXPECT_EQ(state.LevelR, static_cast<double>(static_cast<long double>(0.1f) / 100 * 1000));
    EXPECT_NE(state.LevelR, 1.0);
}

TEST_F(ChannelStageTest, ChannelsAreIndependentAndFinishedInOrder) {
    // Overlapping bands: green and blue both read bins 20..30.
    state.BinMinG = 18, state.BinMaxG = 30, state.BinMinB = 20, state.BinMaxB = 479;
    // Bin 25 lies in both the green and the blue band, and each reads it with its own gain. Bin 3
    // feeds only red.
    state.SpectrumShown[25] = 100;
    state.SpectrumShown[3] = 50;
    state.OutY = 80;
    switches.JitterOn = true;
    Run();
    EXPECT_EQ(state.LevelR, 5);
    EXPECT_EQ(state.LevelY, 0);
    // Yellow's band is empty of signal, so its held 80 falls to 0 even with jitter on.
    EXPECT_EQ(state.OutY, 0);
    EXPECT_EQ(state.LevelG, 30);
    EXPECT_EQ(state.LevelB, 40);
    // Bars are indexed by channel: red, yellow, green, blue.
    EXPECT_EQ(indicators.bars, (std::array<std::int64_t, 4>{5, 0, 30, 40}));
    // Each channel gets its bar and then its panel before the next channel starts.
    EXPECT_EQ(indicators.calls, (std::vector<std::string>{"bar 0", "panel 0", "bar 1", "panel 1", "bar 2", "panel 2",
                                                          "bar 3", "panel 3"}));
}

TEST_F(ChannelStageTest, HeldOutputKeepsItsBarWhileThePanelFollowsTheLevel) {
    switches.JitterOn = true;
    state.GainR = 100;
    state.OverloadLevel = 100;
    state.OutR = 100;
    const struct {
        double level;
        WinColor panel;
    } blocks[] = {{100.5, clLime}, {99.2, clLime}, {101.4, clRed}, {100.0, clLime}};
    for (const auto& b : blocks) {
        state.SpectrumShown[4] = b.level;
        Run();
        EXPECT_EQ(state.OutR, 100) << b.level;
        EXPECT_EQ(indicators.bars[kR], 100) << b.level;
        EXPECT_EQ(indicators.panels[kR], b.panel) << b.level;
    }
}

}  // namespace
}  // namespace tessarine

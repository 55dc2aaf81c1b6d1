/*
 * Feeds synthetic blocks through the spectrum stage and checks the magnitudes, the per-band noise
 * cut, the decay of the shown spectrum and the points sent to the chart. The helpers build blocks
 * whose transform is known exactly: a constant plus an alternating part for the end bins, and a
 * rounded cosine for one inner bin. The fixture keeps one state, transform and RecordingChart
 * across the Run calls of a test, so each block decays from what the previous one left in
 * SpectrumShown.
 */
#include "analysis/spectrum_stage.h"

#include "analysis/decay.h"

#include "analysis/recording_sinks.h"
#include "support/design_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace tessarine {
namespace {

using testing::ChartPoint;
using testing::DesignState;
using testing::RecordingChart;

// With this brightness the factor is exactly 2^-10, so a constant block of
// value a gives a spectrum of exactly a in bin 0.
constexpr float kUnitBrightness = 976.5625f;

using Block = std::vector<std::int16_t>;

// c + d on even samples, c - d on odd ones: c lands in bin 0, d in bin 512.
Block DcAndNyquist(int c, int d) {
    Block block(BlockLength);
    for (int k = 0; k < BlockLength; ++k) {
        // c ± d must fit in int16_t, because the cast does not clamp.
        block[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k % 2 == 0 ? c + d : c - d);
    }
    return block;
}

// A cosine with bin whole periods over the block, so its energy lands in that bin and its mirror.
// Rounding the samples to integers spreads a little energy into other bins.
Block Cosine(double amplitude, int bin) {
    Block block(BlockLength);
    for (int k = 0; k < BlockLength; ++k) {
        block[static_cast<std::size_t>(k)] =
            static_cast<std::int16_t>(std::lround(amplitude * std::cos(2 * std::numbers::pi * bin * k / BlockLength)));
    }
    return block;
}

class SpectrumStageTest : public ::testing::Test {
protected:
    SharedState state = DesignState();
    TRealFFT fft{BlockLength};
    AnalysisSwitches switches;
    RecordingChart chart;

    void Run(const Block& block) { RunSpectrumStage(state, fft, block.data(), switches, chart); }
};

// With the design delay each falling block closes a third of the gap, and the step is rounded to
// float. The gap 60 gives 70, then the gap 40 gives 56.67, then 47.78. A rise to 120 shows at
// once.
TEST_F(SpectrumStageTest, DecayWorkedExampleThroughWholeBlocks) {
    state.Brightness = kUnitBrightness;
    const struct {
        int value;
        double shown;
    } blocks[] = {{90, 90}, {30, 70}, {30, 56.666666984558105}, {30, 47.777777671813965}, {120, 120}};
    for (const auto& b : blocks) {
        Run(DcAndNyquist(b.value, 0));
        EXPECT_EQ(state.Spectrum[0], b.value);
        EXPECT_EQ(state.SpectrumShown[0], b.shown) << "block of " << b.value;
    }
}

TEST_F(SpectrumStageTest, ConstantAndAlternatingBlocksLandInTheEndBins) {
    for (int a : {1000, -1000}) {
        state.NoiseR = state.NoiseY = state.NoiseG = state.NoiseB = 1000;  // bins 0 and 512 are in no band
        Run(DcAndNyquist(a, 0));
        // A constant 1000 sums to 1024·1000 in bin 0, and times 200/1e6 that is 204.8. Both signs
        // give the same value because the magnitude is taken.
        EXPECT_DOUBLE_EQ(state.Spectrum[0], 1024 * 1000 * 200 / 1e6) << a;
        Run(DcAndNyquist(0, a));
        EXPECT_DOUBLE_EQ(state.Spectrum[512], 1024 * 1000 * 200 / 1e6) << a;
        for (int i = 0; i < 512; ++i) {
            ASSERT_EQ(state.Spectrum[static_cast<std::size_t>(i)], 0.0) << i;
        }
    }
}

TEST_F(SpectrumStageTest, CosineGivesHalfTheBlockLengthTimesItsAmplitude) {
    state.NoiseB = 0;
    Run(Cosine(1000, 100));
    // A cosine of amplitude A splits evenly between bin m and its mirror, so bin 100 holds 512·A,
    // about 102.4 after the 200/1e6 scale. NoiseB is set to 0 so the band's cut cannot clear it.
    EXPECT_NEAR(state.Spectrum[100], 512 * 1000 * 200 / 1e6, 0.01);
    EXPECT_NEAR(state.Spectrum[99], 0, 0.01);
    EXPECT_NEAR(state.Spectrum[101], 0, 0.01);
}

TEST_F(SpectrumStageTest, NoiseCutPerBand) {
    state.Brightness = kUnitBrightness;
    switches.DecayOn = false;
    // Bands moved onto bin 0 (value c) and bin 512 (value d), where the values are exact.
    const struct {
        const char* name;
        std::int32_t binMinR, binMaxR, binMinY, binMaxY;
        double noiseR, noiseY;
        double expected0, expected512;
    } cases[] = {
        {"equal to the threshold stays", 0, 0, 512, 512, 50, 20, 50, 20},
        {"just below the threshold is cut", 0, 0, 512, 512, 50.000000000001, 20.000000000001, 0, 0},
        {"a threshold of 0 cuts nothing", 0, 0, 512, 512, 0, 0, 50, 20},
        {"an empty band cuts nothing", 1, 0, 512, 511, 1000, 1000, 50, 20},
        {"a bin in two bands is cut by either", 0, 0, 0, 512, 10, 30, 50, 0},
        {"the stricter of two bands", 0, 512, 0, 0, 10, 60, 0, 20},
    };
    for (const auto& c : cases) {
        state.BinMinR = c.binMinR, state.BinMaxR = c.binMaxR, state.BinMinY = c.binMinY, state.BinMaxY = c.binMaxY;
        state.NoiseR = c.noiseR, state.NoiseY = c.noiseY;
        Run(DcAndNyquist(50, 20));
        EXPECT_EQ(state.Spectrum[0], c.expected0) << c.name;
        EXPECT_EQ(state.Spectrum[512], c.expected512) << c.name;
        // Decay is off, so SpectrumShown carries the cut as well.
        EXPECT_EQ(state.SpectrumShown[512], c.expected512) << c.name;
    }
}

TEST_F(SpectrumStageTest, ChartTypesChooseTheSeries) {
    // Chart type 0 draws only bars, 1 only the line, and 2 both. Any other value only clears the
    // two series.
    const struct {
        int chartType;
        std::vector<std::string> calls;
        std::size_t bars, lines;
    } cases[] = {
        {0, {"clear 0", "clear 1", "active 0 on", "active 1 off"}, 513, 0},
        {1, {"clear 0", "clear 1", "active 1 on", "active 0 off"}, 0, 513},
        {2, {"clear 0", "clear 1", "active 1 on", "active 0 on"}, 513, 513},
        {-1, {"clear 0", "clear 1"}, 0, 0},
        {3, {"clear 0", "clear 1"}, 0, 0},
    };
    for (const auto& c : cases) {
        RecordingChart fresh;
        // A fresh recorder drops the previous case's calls. The two seeded points then show that
        // the stage clears both series before drawing.
        chart = fresh;
        chart.points.push_back({0, 1, 1});  // last block's points go
        chart.points.push_back({1, 1, 1});
        switches.ChartType = c.chartType;
        Run(Cosine(3000, 40));
        EXPECT_EQ(chart.calls, c.calls) << c.chartType;
        EXPECT_EQ(chart.PointsOf(BarSeriesIndex).size(), c.bars) << c.chartType;
        EXPECT_EQ(chart.PointsOf(LineSeriesIndex).size(), c.lines) << c.chartType;
    }
}

TEST_F(SpectrumStageTest, PointsCarryTheBinFrequencyAndTheShownValue) {
    switches.ChartType = ChartTypeBoth;
    Run(Cosine(3000, 40));
    Run(Cosine(1000, 41));  // something decays, so shown differs from the spectrum
    // Both series are drawn bin by bin, a bar point and then a line point, so 513 bins give 1026
    // points.
    ASSERT_EQ(chart.points.size(), 1026u);
    for (int i = 0; i <= LastBin; ++i) {
        const ChartPoint& bar = chart.points[static_cast<std::size_t>(2 * i)];
        const ChartPoint& line = chart.points[static_cast<std::size_t>(2 * i + 1)];
        ASSERT_EQ(bar.series, BarSeriesIndex);
        ASSERT_EQ(line.series, LineSeriesIndex);
        // Bin i sits at i·21.533203125, so bin 512 lands at 11025. The y value is the decayed
        // shown value, not the raw spectrum.
        ASSERT_EQ(bar.x, i * 21.533203125);
        ASSERT_EQ(bar.y, state.SpectrumShown[static_cast<std::size_t>(i)]);
        ASSERT_EQ(line.x, bar.x);
        ASSERT_EQ(line.y, bar.y);
    }
    EXPECT_EQ(chart.points[2].x, 21.533203125);
    EXPECT_EQ(chart.points[1024].x, 11025.0);
    EXPECT_NE(state.SpectrumShown[40], state.Spectrum[40]);
}

TEST_F(SpectrumStageTest, WithoutDecayShownEqualsSpectrum) {
    switches.DecayOn = false;
    Run(Cosine(3000, 40));
    // This quieter block would decay if decay were on; instead it replaces the shown values at
    // once.
    Run(Cosine(100, 40));
    for (int i = 0; i <= LastBin; ++i) {
        ASSERT_EQ(state.SpectrumShown[static_cast<std::size_t>(i)], state.Spectrum[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(SpectrumStageTest, SilenceDecaysTowardZeroNeverBelowAndUnusedBinsStayEmpty) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    Block noise(BlockLength);
    for (auto& s : noise) {
        s = static_cast<std::int16_t>(sample(random));
    }
    Run(noise);
    const Block silence(BlockLength, 0);
    // Holds the last shown spectrum; no silent block may raise any bin above it.
    auto previous = state.SpectrumShown;
    for (int block = 0; block < 400; ++block) {
        Run(silence);
        for (int i = 0; i <= LastBin; ++i) {
            const auto bin = static_cast<std::size_t>(i);
            ASSERT_EQ(state.Spectrum[bin], 0.0);
            ASSERT_GE(state.SpectrumShown[bin], 0.0);
            ASSERT_LE(state.SpectrumShown[bin], previous[bin]);
        }
        previous = state.SpectrumShown;
    }
    // The fall ends at the least 32-bit step: the last third of the smallest
    // denormal rounds to a step of 0, leaving an invisible remainder.
    for (int i = 0; i <= LastBin; ++i) {
        ASSERT_LE(state.SpectrumShown[static_cast<std::size_t>(i)], 1.5e-45) << i;
    }
    // Bins past LastBin stay 0 in both arrays through the noise and all the silence.
    for (int i = LastBin + 1; i < BlockLength; ++i) {
        ASSERT_EQ(state.Spectrum[static_cast<std::size_t>(i)], 0.0) << i;
        ASSERT_EQ(state.SpectrumShown[static_cast<std::size_t>(i)], 0.0) << i;
    }
}

TEST_F(SpectrumStageTest, EveryBinDecaysByTheExtendedRules) {
    // Loud blocks, quieter ones and long silences, so bins rise, fall, get cut
    // and sit at the least float, under several delays.
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0, 2000);
    for (float delay : {3.0f, 1.0f, 1.5f, 2.0f, 1000.0f}) {
        // Resetting the state starts each delay afresh instead of from the previous delay's
        // leftovers.
        state = DesignState();
        state.DecayDelay = delay;
        int leastSingleBins = 0;
        for (int block = 0; block < 450; ++block) {
            Block samples(BlockLength, 0);
            // Blocks 0..19 and 440..449 carry noise, at full scale on every third block and at a
            // fifth of it otherwise. The 420 silent blocks between them let the bins fall to the
            // least float.
            const double scale = (block < 20 || block >= 440) ? (block % 3 == 0 ? 1.0 : 0.2) : 0.0;
            for (auto& sample : samples) {
                sample = static_cast<std::int16_t>(std::lround(std::clamp(scale * noise(random), -32768.0, 32767.0)));
            }
            const auto before = state.SpectrumShown;
            Run(samples);
            for (int i = 0; i <= LastBin; ++i) {
                const auto bin = static_cast<std::size_t>(i);
                ASSERT_EQ(state.SpectrumShown[bin], DecayedValueExtended(state.Spectrum[bin], before[bin], delay))
                    << "bin " << i << " of block " << block << " with delay " << delay;
                // 0x1p-149 is the least positive float. Counting the bins that reach it shows the
                // decay hits that floor with delay 3.
                leastSingleBins += state.SpectrumShown[bin] == 0x1p-149 ? 1 : 0;
            }
        }
        if (delay == 3.0f) {
            EXPECT_GT(leastSingleBins, 0) << "the silence is long enough to reach the least float";
        }
    }
}

TEST_F(SpectrumStageTest, ZeroDecayDelayFinishesTheBlock) {
    state.DecayDelay = 0;
    Run(Cosine(3000, 40));
    Run(Cosine(1000, 41));
    // With delay 0 the shown spectrum takes the new spectrum in one block. Clearing drops the
    // first block's points, so only one series of 513 points remains.
    EXPECT_EQ(chart.points.size(), 513u);
    EXPECT_EQ(state.SpectrumShown, state.Spectrum);
}

}  // namespace
}  // namespace tessarine

// The sound capture through the window: the "ЦМУ" button opens it, each block
// reaches the chart, the level bars and the overload panels, a mode change
// without a stop stalls it, and every other way out releases it.
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "base/numeric_rules.h"
#include "platform/audio/fake_wave_input.h"
#include "platform/audio/wave_in_notice.h"
#include "support/tone_block.h"
#include "window/fake_lamp_window.h"
#include "window/program_fixture.h"

namespace tessarine {
namespace {

using ::testing::ElementsAre;

// The shown window with a wave input whose sound the test supplies.
class SoundCaptureTest : public ShownWindowTest {
protected:
    SoundCaptureTest() {
        auto input = std::make_unique<FakeWaveInput>();
        input_ = input.get();
        frmMain().Sound().SetWaveInput(std::move(input));
    }

    FakeWaveInput& input() { return *input_; }
    SharedState& state() { return frmMain().State(); }

    // Sound arrives and the window handles the notices it brings.
    void Deliver(const std::vector<std::int16_t>& sound) {
        input().DeliverSound(sound);
        QCoreApplication::sendPostedEvents(&frmMain().Sound(), WaveInDataEvent::EventType());
    }

    std::vector<std::string> CallsSince(std::size_t first) const {
        const std::vector<std::string> names = input_->CallNames();
        return {names.begin() + static_cast<std::ptrdiff_t>(std::min(first, names.size())), names.end()};
    }
    std::size_t CallCount() const { return input_->Calls().size(); }

    // The chart's points of a series as (x, y) pairs.
    std::vector<QPointF> PointsOf(int series) {
        std::vector<QPointF> points;
        for (int i = 0; i < ui().Ch2->pointCount(series); ++i) points.push_back(ui().Ch2->pointAt(series, i));
        return points;
    }

    const std::vector<std::int16_t> tone = ToneBlock(1000, 10000);  // in the green band
    const std::vector<std::int16_t> quieterTone = ToneBlock(1000, 8000);
    const std::vector<std::int16_t> lowTone = ToneBlock(90, 10000);  // in the red band

private:
    FakeWaveInput* input_ = nullptr;  // owned by the window
};

// Every block in mode 3 is analysed once: its buffer goes back to the input,
// the chart holds exactly that block's points, and the spectrum follows the
// sound of that block.
TEST_F(SoundCaptureTest, TheColourMusicButtonOpensTheCaptureAndEachBlockIsAnalysedOnce) {
    Click(ui().cmdCmu);
    ASSERT_TRUE(errors().texts().isEmpty());
    EXPECT_THAT(input().CallNames(), ElementsAre("Open", "PrepareHeader", "AddBuffer", "Start"));
    EXPECT_TRUE(frmMain().Sound().CaptureIsOpen());

    const std::size_t callsAfterStart = CallCount();
    for (const auto* block : {&tone, &lowTone, &tone}) {
        const std::size_t callsBefore = CallCount();
        Deliver(*block);
        EXPECT_THAT(CallsSince(callsBefore), ElementsAre("AddBuffer"));
        ASSERT_EQ(ui().Ch2->pointCount(BarSeriesIndex), 513);
        EXPECT_EQ(ui().Ch2->pointCount(LineSeriesIndex), 0);
        // The chart shows the shown spectrum of this block, bin by bin.
        const std::vector<QPointF> points = PointsOf(BarSeriesIndex);
        EXPECT_EQ(points[1].x(), 21.533203125);
        EXPECT_EQ(points[512].x(), 11025.0);
        for (int bin : {0, 4, 46, 300, 512}) {
            EXPECT_EQ(points[static_cast<std::size_t>(bin)].y(), state().SpectrumShown[static_cast<std::size_t>(bin)])
                << "bin " << bin;
        }
    }
    EXPECT_EQ(CallsSince(callsAfterStart).size(), 3u) << "one re-queue per block and nothing else";
    EXPECT_GT(state().OutG, 0.0);
    EXPECT_TRUE(errors().texts().isEmpty());
}

// The chart type is read from "rgTip" at every block; the series that was
// not chosen is empty and hidden.
TEST_F(SoundCaptureTest, TheChartHoldsTheBlockInTheChosenSeries) {
    struct ChartCase {
        int itemIndex;
        int barPoints;
        int linePoints;
        bool barActive;
        bool lineActive;
    };
    const ChartCase cases[] = {
        {ChartTypeBars, 513, 0, true, false},
        {ChartTypeLine, 0, 513, false, true},
        {ChartTypeBoth, 513, 513, true, true},
    };
    Click(ui().cmdCmu);
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.itemIndex);
        ui().rgTip->setItemIndex(c.itemIndex);
        Deliver(tone);
        EXPECT_EQ(ui().Ch2->pointCount(BarSeriesIndex), c.barPoints);
        EXPECT_EQ(ui().Ch2->pointCount(LineSeriesIndex), c.linePoints);
        EXPECT_EQ(ui().Ch2->seriesActive(BarSeriesIndex), c.barActive);
        EXPECT_EQ(ui().Ch2->seriesActive(LineSeriesIndex), c.lineActive);
    }

    // No item chosen: both series emptied, their flags as they were.
    ui().rgTip->setItemIndex(-1);
    Deliver(tone);
    EXPECT_EQ(ui().Ch2->pointCount(BarSeriesIndex), 0);
    EXPECT_EQ(ui().Ch2->pointCount(LineSeriesIndex), 0);
    EXPECT_TRUE(ui().Ch2->seriesActive(BarSeriesIndex));
    EXPECT_TRUE(ui().Ch2->seriesActive(LineSeriesIndex));
}

// Each bar shows its rounded output and each panel flags its rounded level
// above the overload level, channel by channel.
TEST_F(SoundCaptureTest, TheLevelBarsAndOverloadPanelsFollowTheOutputs) {
    Click(ui().cmdCmu);
    state().GainG = 100;  // the tone's band far beyond the overload level
    Deliver(tone);
    Deliver(lowTone);
    Deliver(tone);

    const GradientProgressBar* bars[] = {ui().BarR, ui().BarY, ui().BarG, ui().BarB};
    const ColorPanel* panels[] = {ui().pnR, ui().pnY, ui().pnG, ui().pnB};
    const double outs[] = {state().OutR, state().OutY, state().OutG, state().OutB};
    const double levels[] = {state().LevelR, state().LevelY, state().LevelG, state().LevelB};
    for (std::size_t channel = 0; channel < 4; ++channel) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(bars[channel]->position(), RoundHalfEven(outs[channel]));
        EXPECT_EQ(panels[channel]->color(), RoundHalfEven(levels[channel]) > state().OverloadLevel ? clRed : clLime);
    }
    EXPECT_EQ(ui().BarG->position(), 255) << "the output is clamped";
    EXPECT_EQ(ui().pnG->color(), clRed);
    EXPECT_GT(ui().BarR->position(), 0) << "the red band's decay from the low tone";
    EXPECT_EQ(ui().pnB->color(), clLime);
}

// The decay, the band value and the jitter dead band are read from their controls
// at every block, not from the state at the start.
TEST_F(SoundCaptureTest, TheSwitchesAreReadFromTheirControlsAtEveryBlock) {
    Click(ui().cmdCmu);
    const auto green = [this] {
        return std::vector<double>(state().SpectrumShown.begin() + state().BinMinG,
                                   state().SpectrumShown.begin() + state().BinMaxG + 1);
    };

    // Decay off: silence after the tone shows nothing at once.
    ui().cbZ->setChecked(false);
    Deliver(tone);
    Deliver(std::vector<std::int16_t>(BlockLength));
    EXPECT_EQ(state().SpectrumShown[46], 0.0);
    // Decay on: the tone falls slowly.
    ui().cbZ->setChecked(true);
    Deliver(tone);
    Deliver(std::vector<std::int16_t>(BlockLength));
    EXPECT_GT(state().SpectrumShown[46], 0.0);

    // Maximum, then mean, of the green band.
    ui().cbZ->setChecked(false);
    ui().rgUsred->setItemIndex(BandValueMaximum);
    Deliver(tone);
    const std::vector<double> bins = green();
    const double maximum = *std::max_element(bins.begin(), bins.end());
    EXPECT_DOUBLE_EQ(state().LevelG, state().GainG / 100.0 * maximum);
    ui().rgUsred->setItemIndex(BandValueMean);
    Deliver(tone);
    double sum = 0;
    for (double bin : green()) sum += bin;
    EXPECT_DOUBLE_EQ(state().LevelG, state().GainG / 100.0 * (sum / static_cast<double>(bins.size())));

    // The jitter dead band on at its widest: a somewhat quieter tone leaves
    // the green output where it was; off, the output takes the level.
    state().GainG = 10;
    state().Jitter = 100;
    Deliver(tone);
    const double loudLevel = state().LevelG;
    ASSERT_EQ(state().OutG, loudLevel);
    ui().cbDjitter->setChecked(true);
    Deliver(quieterTone);
    const double quietLevel = state().LevelG;
    ASSERT_GT(quietLevel, 1.0);
    ASSERT_LT(quietLevel, loudLevel);
    EXPECT_EQ(state().OutG, loudLevel);
    ui().cbDjitter->setChecked(false);
    Deliver(quieterTone);
    EXPECT_EQ(state().OutG, quietLevel);
}

// The lamp found (or a settings file of another mode) changes the mode
// without a stop: the block in progress is dropped unread, the buffer stays
// with the program and nothing more is recorded, until a mode button other
// than "ЦМУ" releases the capture.
TEST_F(SoundCaptureTest, ACaptureThatOutlivesModeThreeStallsUntilAnotherButtonStopsIt) {
    Click(ui().cmdCmu);
    Deliver(tone);
    const std::vector<QPointF> chartBefore = PointsOf(BarSeriesIndex);
    const int barGBefore = ui().BarG->position();
    state().WorkMode = ModeAuto;
    const std::size_t callsBefore = CallCount();

    Deliver(lowTone);
    Deliver(lowTone);
    EXPECT_TRUE(CallsSince(callsBefore).empty()) << "the buffer is not queued again";
    EXPECT_EQ(PointsOf(BarSeriesIndex), chartBefore);
    EXPECT_EQ(ui().BarG->position(), barGBefore);
    EXPECT_TRUE(frmMain().Sound().CaptureIsOpen());
    EXPECT_EQ(input().OpenDeviceCount(), 1u);
    EXPECT_EQ(state().CaptureOn, 1);

    Click(ui().cmdRuc);
    EXPECT_THAT(CallsSince(callsBefore), ElementsAre("Reset", "UnprepareHeader", "Close"));
    EXPECT_FALSE(frmMain().Sound().CaptureIsOpen());
    EXPECT_EQ(input().OpenDeviceCount(), 0u);
}

// A stop hands the part-filled buffer back with a notice; by then the mode is
// another and the buffer released, so the notice brings no block.
TEST_F(SoundCaptureTest, TheStopsBlockIsDroppedWithoutReadingTheReleasedBuffer) {
    Click(ui().cmdCmu);
    Deliver(tone);
    input().DeliverSound(std::vector<std::int16_t>(lowTone.begin(), lowTone.begin() + 300));
    const double outRBefore = state().OutR;

    Click(ui().cmdAvt);
    const std::size_t callsAfterStop = CallCount();
    EXPECT_THAT(input().CallNames(), ::testing::Contains("Reset"));
    EXPECT_FALSE(frmMain().Sound().CaptureIsOpen());
    const std::vector<QPointF> chartAfterStop = PointsOf(BarSeriesIndex);
    QCoreApplication::sendPostedEvents(&frmMain().Sound(), WaveInDataEvent::EventType());

    EXPECT_EQ(CallCount(), callsAfterStop);
    EXPECT_EQ(state().OutR, outRBefore);
    EXPECT_EQ(PointsOf(BarSeriesIndex), chartAfterStop);
    EXPECT_TRUE(errors().texts().isEmpty());
}

// Buttons other than "ЦМУ", and the close of a window not in mode 3, stop
// nothing when nothing is open.
TEST_F(SoundCaptureTest, AStopWithNothingOpenTouchesTheInputNot) {
    for (QWidget* button : {static_cast<QWidget*>(ui().cmdOff), static_cast<QWidget*>(ui().cmdAvt),
                            static_cast<QWidget*>(ui().cmdRuc), static_cast<QWidget*>(ui().cmdTime)}) {
        Click(button);
    }
    state().WorkMode = ModeCmu;  // as a settings file whose layout was refused leaves it
    frmMain().close();
    EXPECT_TRUE(input().Calls().empty());
    EXPECT_FALSE(frmMain().Sound().CaptureIsOpen());
}

// Closing in mode 3 releases the capture; the notice of the stop that
// follows brings no block.
TEST_F(SoundCaptureTest, ClosingInModeThreeReleasesTheCapture) {
    Click(ui().cmdCmu);
    Deliver(tone);
    const std::size_t callsBefore = CallCount();
    const double outGBefore = state().OutG;

    frmMain().close();
    EXPECT_THAT(CallsSince(callsBefore), ElementsAre("Reset", "UnprepareHeader", "Close"));
    QCoreApplication::sendPostedEvents(&frmMain().Sound(), WaveInDataEvent::EventType());
    EXPECT_EQ(CallCount(), callsBefore + 3);
    EXPECT_EQ(state().OutG, outGBefore);
    EXPECT_EQ(input().OpenDeviceCount(), 0u);
}

// An arithmetic error in a block shows in the error box and stalls the
// capture; a new press of "ЦМУ" takes a fresh snapshot and revives it.
TEST_F(SoundCaptureTest, AnErrorInABlockIsShownAndStallsTheCaptureUntilTheNextStart) {
    Click(ui().cmdCmu);
    state().Brightness = 3e38f;  // the decay's gap no longer fits a 32-bit float
    const std::size_t callsBefore = CallCount();
    Deliver(tone);
    Deliver(tone);
    EXPECT_EQ(errors().texts(), QStringList{QString::fromUtf8(FloatOverflowError().what())});
    EXPECT_TRUE(CallsSince(callsBefore).empty());

    Click(ui().cmdCmu);
    EXPECT_THAT(CallsSince(callsBefore), ElementsAre("AddBuffer"));
    Deliver(tone);
    EXPECT_EQ(ui().Ch2->pointCount(BarSeriesIndex), 513);
    EXPECT_EQ(errors().texts().size(), 1);
}

// The window holding the scripted lamp, with a sound input the test feeds.
class CaptureLampTest : public ::testing::Test {
protected:
    CaptureLampTest() {
        auto input = std::make_unique<FakeWaveInput>();
        input_ = input.get();
        lamp_.frmMain().Sound().SetWaveInput(std::move(input));
    }

    lamp_test::FakeLampWindow& lamp() { return lamp_; }
    TfrmMain& frmMain() { return lamp_.frmMain(); }
    FakeWaveInput& input() { return *input_; }

    void Deliver(const std::vector<std::int16_t>& sound) {
        input().DeliverSound(sound);
        QCoreApplication::sendPostedEvents(&frmMain().Sound(), WaveInDataEvent::EventType());
    }

    const std::vector<std::int16_t> tone = ToneBlock(1000, 10000);
    const std::vector<std::int16_t> lowTone = ToneBlock(90, 10000);

private:
    ErrorBoxRecorder errors_;
    lamp_test::FakeLampWindow lamp_;
    FakeWaveInput* input_ = nullptr;  // owned by the window
};

// Each block in mode 3 sends exactly one report, with that block's outputs.
// The lamp found again (another device plugged in) sets mode 1 without a
// stop: from then on blocks send nothing and the capture stalls until the
// next mode button other than "ЦМУ".
TEST_F(CaptureLampTest, EachBlockSendsOneReportUntilTheLampLinkLeavesModeThree) {
    QTest::mouseClick(lamp().ui().cmdCmu, Qt::LeftButton);
    for (const auto* block : {&tone, &lowTone, &tone}) {
        const std::size_t mark = lamp().Mark();
        Deliver(*block);
        const lamp_test::TReports sent = lamp().ReportsSince(mark);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0][LampControlByte::WorkMode], ModeCmu);
        EXPECT_EQ(sent[0][LampControlByte::OutR], RoundHalfEven(frmMain().State().OutR));
        EXPECT_EQ(sent[0][LampControlByte::OutG], RoundHalfEven(frmMain().State().OutG));
    }

    lamp().PlugIn(fake_hidapi::OtherDevice(1, 2));
    ASSERT_EQ(frmMain().State().WorkMode, ModeAuto);
    const std::size_t mark = lamp().Mark();
    input().ClearCalls();
    Deliver(tone);
    Deliver(tone);
    EXPECT_TRUE(lamp().ReportsSince(mark).empty());
    EXPECT_TRUE(input().Calls().empty());
    EXPECT_TRUE(frmMain().Sound().CaptureIsOpen());

    QTest::mouseClick(lamp().ui().cmdRuc, Qt::LeftButton);
    EXPECT_THAT(input().CallNames(), ElementsAre("Reset", "UnprepareHeader", "Close"));
    ASSERT_EQ(lamp().ReportsSince(mark).size(), 1u) << "the button's own report";
    EXPECT_EQ(lamp().LastReport()[LampControlByte::WorkMode], ModeManual);
}

}  // namespace
}  // namespace tessarine

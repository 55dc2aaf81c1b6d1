/*
 * Drives CaptureCycle through a fake wave input and checks the device calls, repaints and lamp
 * reports it produces across mode changes, stops, restarts and errors. The fixture wires one cycle
 * to a recording window and a receiver object. Each block the fake input delivers is posted as an
 * event, and Deliver flushes it so the notice runs synchronously through the receiver into
 * MMWimData. EnterModeThree and PressModeButton repeat what the mode buttons do to WorkMode and
 * CaptureOn before calling StartStopCapture. A separate test checks that destroying the cycle
 * releases an open capture.
 */
#include "analysis/capture_cycle.h"
#include "analysis/recording_sinks.h"
#include "base/app_error.h"
#include "platform/audio/fake_wave_input.h"
#include "platform/audio/wave_in_notice.h"
#include "support/design_state.h"
#include "support/tone_block.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessarine {
namespace {

using ::testing::ElementsAre;

// The window's side: sinks that record, and the order of repaints and
// reports with the header's state at each report.
class TestWindow final : public CaptureWindow {
public:
    AnalysisSwitches switches;
    testing::RecordingChart chart;
    testing::RecordingIndicators indicators;
    std::vector<std::string> events;
    std::vector<bool> headerQueuedAtReport;
    const CaptureCycle* cycle = nullptr;

    AnalysisSwitches ReadAnalysisSwitches() const override { return switches; }
    ChartSink& Chart() override { return chart; }
    IndicatorSink& Indicators() override { return indicators; }
    void QueueChartRepaint() override { events.push_back("repaint"); }
    void SendUSB() override {
        events.push_back("report");
        // Records whether the buffer was already back in the queue when the report went out; the
        // first test requires this for every block.
        headerQueuedAtReport.push_back((cycle->WaveHeader().Flags & WaveHeaderInQueue) != 0);
    }
    long Reports() const { return std::count(events.begin(), events.end(), "report"); }
};

// Hands the notices to the cycle as the window does; an error ends the
// handler and is kept, as the application's error box would show it.
class TestReceiver final : public QObject {
public:
    CaptureCycle* cycle = nullptr;
    int notices = 0;
    std::vector<std::string> errors;

protected:
    void customEvent(QEvent* event) override {
        if (const WaveInDataEvent* data = WaveInDataEvent::From(event)) {
            ++notices;
            try {
                cycle->MMWimData(data->Header());
            } catch (const AppError& error) {
                errors.push_back(error.what());
            }
        }
    }
};

class CaptureCycleTest : public ::testing::Test {
protected:
    // The receiver and window need the cycle, which is constructed after them as a member, so the
    // pointers are set here once every member exists.
    CaptureCycleTest() {
        receiver.cycle = &cycle;
        window.cycle = &cycle;
    }

    // The "ЦМУ" button, or a settings file of mode 3.
    void EnterModeThree() {
        state.WorkMode = ModeCmu;
        state.CaptureOn = 1;
        cycle.StartStopCapture();
    }
    // Any other mode button.
    void PressModeButton(std::int32_t mode) {
        // WorkMode is stored before the stop, as the window's StopCapture does, so the block that
        // the close hands back finds a mode other than 3 and is dropped.
        state.WorkMode = mode;
        if (state.CaptureOn == 1) {
            state.CaptureOn = 0;
            cycle.StartStopCapture();
        }
    }
    void Deliver(const std::vector<std::int16_t>& sound) {
        input.DeliverSound(sound);
        // Runs the notice the fake input posted, so the block has gone through the cycle by the
        // time Deliver returns.
        QCoreApplication::sendPostedEvents();
    }
    std::vector<std::string> CallsSince(std::size_t first) const {
        const auto names = input.CallNames();
        // Clamping the start index to the list's size keeps an index past the end from forming an
        // invalid iterator.
        return {names.begin() + static_cast<std::ptrdiff_t>(std::min(first, names.size())), names.end()};
    }

    SharedState state = testing::DesignState();
    TRealFFT fft{BlockLength};
    FakeWaveInput input;
    TestWindow window;
    TestReceiver receiver;
    // Declared after the input, window and receiver it refers to, so it is built after them and
    // destroyed before them.
    CaptureCycle cycle{state, fft, input, &receiver, window};
    const std::vector<std::int16_t> tone = ToneBlock(1000, 10000);
};

TEST_F(CaptureCycleTest, InModeThreeEachBlockYieldsOneReportAfterItsBufferIsQueuedAgain) {
    EnterModeThree();
    EXPECT_THAT(input.CallNames(), ElementsAre("Open", "PrepareHeader", "AddBuffer", "Start"));
    EXPECT_EQ(cycle.WaveHeader().BufferLength, 2048u);
    EXPECT_EQ(cycle.WaveHeader().Flags, WaveHeaderPrepared | WaveHeaderInQueue);
    EXPECT_EQ(cycle.CaptureFormat().AvgBytesPerSec, 44100u);

    for (int block = 0; block < 3; ++block) {
        Deliver(tone);
    }
    // The four calls of the start are skipped; each delivered block only queues its buffer once
    // more.
    EXPECT_THAT(CallsSince(4), ElementsAre("AddBuffer", "AddBuffer", "AddBuffer"));
    EXPECT_THAT(window.events, ElementsAre("repaint", "report", "repaint", "report", "repaint", "report"));
    EXPECT_THAT(window.headerQueuedAtReport, ElementsAre(true, true, true));

    const auto peak = std::max_element(state.Spectrum.begin(), state.Spectrum.begin() + LastBin + 1);
    // The strongest bin among 0..LastBin is expected at index 46, and the green output checks that
    // the band mapping saw it.
    EXPECT_EQ(peak - state.Spectrum.begin(), 46);
    EXPECT_EQ(window.chart.PointsOf(BarSeriesIndex).size(), 513u);
    EXPECT_GT(state.OutG, 0.0);  // 990 Hz lies in the green band
}

TEST_F(CaptureCycleTest, ABlockOutsideModeThreeIsDroppedAndTheCaptureStallsUntilStopped) {
    EnterModeThree();
    Deliver(tone);
    state.WorkMode = ModeAuto;  // the lamp was found: the mode changes without a stop
    const std::size_t callsBefore = input.Calls().size();
    const std::size_t chartCallsBefore = window.chart.calls.size();

    // There are three deliveries but only two notices. The one handled in mode 3 re-queued the
    // buffer, the second is dropped without AddBuffer, and so the third finds no buffer queued and
    // brings no notice.
    Deliver(tone);
    Deliver(tone);
    EXPECT_EQ(receiver.notices, 2) << "one dropped block, then nothing is recorded";
    EXPECT_EQ(window.Reports(), 1);
    EXPECT_TRUE(CallsSince(callsBefore).empty());
    EXPECT_EQ(window.chart.calls.size(), chartCallsBefore);
    EXPECT_TRUE(cycle.CaptureIsOpen());
    EXPECT_EQ(input.OpenDeviceCount(), 1u);

    PressModeButton(ModeManual);
    // Only the explicit stop resets, unprepares and closes the device.
    EXPECT_THAT(CallsSince(callsBefore), ElementsAre("Reset", "UnprepareHeader", "Close"));
    EXPECT_FALSE(cycle.CaptureIsOpen());
    EXPECT_EQ(input.OpenDeviceCount(), 0u);
}

TEST_F(CaptureCycleTest, TheStopsBlockIsDroppedWithoutReadingTheReleasedBuffer) {
    EnterModeThree();
    Deliver(tone);
    // A 300-sample block is posted but left unhandled until after the stop.
    input.DeliverSound(std::vector<std::int16_t>(tone.begin(), tone.begin() + 300));
    const std::size_t chartCallsBefore = window.chart.calls.size();

    PressModeButton(ModeAuto);  // "Автомат": mode 1, then the stop
    EXPECT_FALSE(cycle.CaptureIsOpen());
    const std::size_t callsAfterStop = input.Calls().size();
    // Only now does the stop's notice run; it must touch neither the input nor the chart.
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(receiver.notices, 2);
    EXPECT_EQ(window.Reports(), 1);
    EXPECT_EQ(input.Calls().size(), callsAfterStop);
    EXPECT_EQ(window.chart.calls.size(), chartCallsBefore);
}

TEST_F(CaptureCycleTest, AStopWithNothingOpenTouchesNothing) {
    PressModeButton(ModeAuto);
    state.CaptureOn = 0;
    cycle.StartStopCapture();  // as the window's close does
    EXPECT_TRUE(input.Calls().empty());

    EnterModeThree();
    PressModeButton(ModeAuto);
    const std::size_t calls = input.Calls().size();
    // A second stop, after the first has closed everything, must make no call.
    cycle.StartStopCapture();
    EXPECT_EQ(input.Calls().size(), calls);
}

TEST_F(CaptureCycleTest, WithoutAnInputDeviceNoBlockArrivesAndTheStopReleasesTheBuffer) {
    // The open fails, yet the cycle counts the capture as open until stopped. Every call it makes
    // on the unopened device returns an error.
    input.SetOpenFailure(WaveResult::NoDevice);
    EnterModeThree();
    EXPECT_TRUE(cycle.CaptureIsOpen());
    Deliver(tone);
    EXPECT_EQ(receiver.notices, 0);
    EXPECT_EQ(window.Reports(), 0);

    PressModeButton(ModeAuto);
    EXPECT_FALSE(cycle.CaptureIsOpen());
    for (const WaveInCall& call : input.Calls()) {
        EXPECT_NE(call.Result, WaveResult::NoError) << call.Name;
    }
    EXPECT_THAT(input.CallNames(),
                ElementsAre("Open", "PrepareHeader", "AddBuffer", "Start", "Reset", "UnprepareHeader", "Close"));
}

// A start that finds the capture's input never opened tries it afresh; the
// first that opens it gets the blocks.
TEST_F(CaptureCycleTest, AStartAfterTheInputNeverOpenedOpensItAfresh) {
    input.SetOpenFailure(WaveResult::NoDevice);
    EnterModeThree();
    // The second start finds the failed open, tears it down first and then opens afresh, as the
    // expected calls show.
    input.SetOpenFailure(WaveResult::NoError);
    const std::size_t callsBefore = input.Calls().size();
    EnterModeThree();
    EXPECT_THAT(CallsSince(callsBefore),
                ElementsAre("Reset", "UnprepareHeader", "Close", "Open", "PrepareHeader", "AddBuffer", "Start"));
    EXPECT_EQ(input.OpenDeviceCount(), 1u);
    Deliver(tone);
    EXPECT_EQ(receiver.notices, 1);  // the stop's notice was withdrawn
    EXPECT_EQ(window.Reports(), 1);
}

TEST_F(CaptureCycleTest, AStartWhileACaptureIsOpenKeepsItAndRevivesItWhenStalled) {
    EnterModeThree();
    const std::size_t callsAfterStart = input.Calls().size();
    EnterModeThree();  // "ЦМУ" pressed again while recording
    EXPECT_TRUE(CallsSince(callsAfterStart).empty());
    Deliver(tone);
    EXPECT_EQ(window.Reports(), 1);

    state.WorkMode = ModeAuto;  // a settings file of mode 1: no stop
    Deliver(tone);
    EXPECT_EQ(window.Reports(), 1);
    const std::size_t callsWhenStalled = input.Calls().size();

    EnterModeThree();  // a settings file of mode 3
    // Reviving a stalled capture only re-queues the buffer; the device stays opened once.
    EXPECT_THAT(CallsSince(callsWhenStalled), ElementsAre("AddBuffer"));
    EXPECT_EQ(input.OpenDeviceCount(), 1u);
    Deliver(tone);
    EXPECT_EQ(window.Reports(), 2);
}

TEST_F(CaptureCycleTest, AnErrorInTheStagesStallsTheCaptureWithoutAReport) {
    EnterModeThree();
    state.Brightness = 3e38f;  // the decay's gap no longer fits a 32-bit float
    window.switches.DecayOn = true;
    const std::size_t callsBefore = input.Calls().size();
    Deliver(tone);
    Deliver(tone);
    // Two deliveries give one error: the failing block's buffer is not queued again, so the second
    // delivery reaches no handler.
    EXPECT_THAT(receiver.errors, ElementsAre(FloatOverflowError().what()));
    EXPECT_TRUE(CallsSince(callsBefore).empty());
    EXPECT_EQ(window.Reports(), 0);

    state.Brightness = 200;  // and the mode-3 layout's snapshot empties the spectrum
    state.Spectrum.fill(0);
    state.SpectrumShown.fill(0);
    // Entering mode 3 again revives the stalled capture, and with a workable brightness the next
    // block reports.
    EnterModeThree();
    Deliver(tone);
    EXPECT_EQ(window.Reports(), 1);
}

TEST_F(CaptureCycleTest, TheStopsNoticeAfterAQuickRestartBringsNoBlock) {
    EnterModeThree();
    input.DeliverSound(std::vector<std::int16_t>(tone.begin(), tone.begin() + 300));
    PressModeButton(ModeAuto);
    EnterModeThree();  // before the stop's notice is handled
    const std::size_t callsAfterRestart = input.Calls().size();

    QCoreApplication::sendPostedEvents();
    // The one notice is the stop's, handled after the restart; it brings no block, no report and
    // no input call.
    EXPECT_EQ(receiver.notices, 1);
    EXPECT_EQ(window.Reports(), 0);
    EXPECT_TRUE(CallsSince(callsAfterRestart).empty());

    Deliver(tone);
    EXPECT_EQ(window.Reports(), 1);
}

// The cycle lives alone in an inner scope, so the test can see what its destructor does with a
// capture still open.
TEST(CaptureCycleLifeTest, AnOpenCaptureIsReleasedWithTheCycle) {
    SharedState state = testing::DesignState();
    TRealFFT fft(BlockLength);
    FakeWaveInput input;
    TestWindow window;
    TestReceiver receiver;
    {
        CaptureCycle cycle(state, fft, input, &receiver, window);
        state.CaptureOn = 1;
        cycle.StartStopCapture();
        state.WorkMode = ModeAuto;  // left mode 3 without a stop
    }
    EXPECT_EQ(input.OpenDeviceCount(), 0u);
    EXPECT_THAT(input.CallNames(),
                ElementsAre("Open", "PrepareHeader", "AddBuffer", "Start", "Reset", "UnprepareHeader", "Close"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(receiver.notices, 0) << "no notice may name the gone header";
}

}  // namespace
}  // namespace tessarine

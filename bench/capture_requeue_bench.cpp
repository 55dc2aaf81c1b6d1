// The unrecorded gap of the block cycle on a real sound input: from a block's
// notice reaching the handler to its buffer being queued again, with the
// real spectrum chart. A private PulseAudio server plays a tone with noise
// into its default source.
#include "analysis/capture_cycle.h"
#include "platform/audio/pulse_test_server.h"
#include "platform/audio/system_wave_input.h"
#include "platform/audio/wave_in_notice.h"
#include "platform/widgets/spectrum_chart.h"
#include "support/design_state.h"
#include "support/event_loop.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

namespace tessarine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t BlocksToMeasure = 500;
// One block's length in seconds at 22050 Hz, the base of the percentage counters; a block of 1024
// samples lasts 1024 / 22050 ≈ 0.0464 s.
constexpr double BlockSeconds = static_cast<double>(BlockLength) / 22050;

// A fixed seed plays the same sound on every run: a 1 kHz sine of amplitude 8000 plus Gaussian
// noise of deviation 1500, so 60 seconds give 1,323,000 samples.
std::vector<std::int16_t> ToneWithNoise(double seconds) {
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 1500.0);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const double tone = 8000 * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(k) / 22050);
        // The sum is rounded to long and clamped with long bounds before narrowing, so a peak
        // beyond the 16-bit range saturates instead of wrapping.
        samples[k] = static_cast<std::int16_t>(std::clamp(std::lround(tone + noise(random)), -32768L, 32767L));
    }
    return samples;
}

// Forwards every point to the real widget, so the measured gap includes the chart's own work per
// block.
class ChartOnWidget final : public ChartSink {
public:
    explicit ChartOnWidget(SpectrumChart& chart) : chart_(chart) {}
    void ClearPoints(int series) override { chart_.clearSeries(series); }
    void SetActive(int series, bool active) override { chart_.setSeriesActive(series, active); }
    void AddPoint(int series, double x, double y) override { chart_.addPoint(series, x, y); }

private:
    SpectrumChart& chart_;
};

class NoIndicators final : public IndicatorSink {
public:
    void SetLevelBarPosition(Channel, std::int64_t) override {}
    void SetOverloadPanelColor(Channel, WinColor) override {}
};

// Asks for both chart series, the most points per block, and stamps the first and last report so
// the achieved block rate can be checked against the sound's rate.
class BenchWindow final : public CaptureWindow {
public:
    explicit BenchWindow(SpectrumChart& chart) : chart_(chart), sink_(chart) {}
    AnalysisSwitches ReadAnalysisSwitches() const override {
        AnalysisSwitches both;
        both.ChartType = ChartTypeBoth;  // the most points per block
        return both;
    }
    ChartSink& Chart() override { return sink_; }
    IndicatorSink& Indicators() override { return indicators_; }
    void QueueChartRepaint() override { chart_.queueReplot(); }
    void SendUSB() override {
        LastReport = Clock::now();
        if (Reports++ == 0) {
            FirstReport = LastReport;
        }
    }
    // Blocks analysed per second of sound, ideally 22050 / 1024.
    double ReportRate() const {
        // Reports - 1 intervals lie between the first and last stamp; for example, 501 reports
        // over 23.25 s give 21.5 blocks per second.
        return static_cast<double>(Reports - 1) / std::chrono::duration<double>(LastReport - FirstReport).count();
    }

    std::size_t Reports = 0;
    Clock::time_point FirstReport;
    Clock::time_point LastReport;

private:
    SpectrumChart& chart_;
    ChartOnWidget sink_;
    NoIndicators indicators_;
};

// Notes when each re-queue happens.
class TimedWaveInput final : public WaveInput {
public:
    explicit TimedWaveInput(WaveInput& input) : input_(input) {}
    Clock::time_point LastAddBuffer;

    WaveResult Open(HWaveIn& h, const WaveFormatEx& f, QObject* r) override { return input_.Open(h, f, r); }
    WaveResult PrepareHeader(HWaveIn h, WaveHdr* w) override { return input_.PrepareHeader(h, w); }
    // The stamp is taken before forwarding, so the gap ends when the re-queue begins and leaves
    // out the system call itself.
    WaveResult AddBuffer(HWaveIn h, WaveHdr* w) override {
        LastAddBuffer = Clock::now();
        return input_.AddBuffer(h, w);
    }
    WaveResult Start(HWaveIn h) override { return input_.Start(h); }
    WaveResult Reset(HWaveIn h) override { return input_.Reset(h); }
    WaveResult UnprepareHeader(HWaveIn h, WaveHdr* w) override { return input_.UnprepareHeader(h, w); }
    WaveResult Close(HWaveIn h) override { return input_.Close(h); }

private:
    WaveInput& input_;
};

// The window's part: each notice to the cycle, timed from its arrival.
class TimedReceiver final : public QObject {
public:
    CaptureCycle* Cycle = nullptr;
    TimedWaveInput* Input = nullptr;
    std::vector<double> GapSeconds;

protected:
    // The arrival time is taken before the cycle runs. Only a notice whose handling changed
    // LastAddBuffer adds a gap, so notices that queue nothing again add none.
    void customEvent(QEvent* event) override {
        if (const WaveInDataEvent* data = WaveInDataEvent::From(event)) {
            const Clock::time_point arrival = Clock::now();
            const Clock::time_point queuedBefore = Input->LastAddBuffer;
            Cycle->MMWimData(data->Header());
            if (Input->LastAddBuffer != queuedBefore) {
                GapSeconds.push_back(std::chrono::duration<double>(Input->LastAddBuffer - arrival).count());
            }
        }
    }
};

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    // Nearest rank: with 500 values, q = 0.99 gives ceil(495) - 1 = 494, the 495th smallest; q =
    // 0.5 gives 249; q = 1.0 gives 499, the maximum. The vector is a copy, so sorting leaves the
    // caller's order alone.
    const auto index = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

void BM_CaptureRequeueGap(benchmark::State& benchState) {
    for (auto _ : benchState) {
        PulseTestServer server;
        const auto sound = ToneWithNoise(60);
        const auto player = server.Play(sound);

        SpectrumChart chart;
        chart.resize(640, 320);
        chart.show();
        SharedState state = testing::DesignState();
        TRealFFT fft(BlockLength);
        const auto systemInput = MakeSystemWaveInput();
        TimedWaveInput input(*systemInput);
        BenchWindow window(chart);
        TimedReceiver receiver;
        // The cycle is declared after everything it refers to, so it is destroyed before them.
        CaptureCycle cycle(state, fft, input, &receiver, window);
        // Both pointers are set before capture starts, because customEvent dereferences them for
        // every notice.
        receiver.Cycle = &cycle;
        receiver.Input = &input;

        state.CaptureOn = 1;
        cycle.StartStopCapture();
        // The loop ends once 500 gaps are recorded or 90 seconds pass, whichever comes first; the
        // 60-second tone leaves room for 500 blocks.
        RunEventLoopUntil([&] { return receiver.GapSeconds.size() >= BlocksToMeasure; }, std::chrono::seconds(90));
        state.WorkMode = ModeAuto;
        state.CaptureOn = 0;
        cycle.StartStopCapture();
        // Lets notices still posted be handled while the cycle and receiver exist.
        QCoreApplication::processEvents();

        if (receiver.GapSeconds.size() < BlocksToMeasure) {
            benchState.SkipWithError("too few blocks from the test sound server");
            return;
        }
        const double median = Quantile(receiver.GapSeconds, 0.5);
        const double p99 = Quantile(receiver.GapSeconds, 0.99);
        // With manual time, the reported time of this single iteration is the median gap.
        benchState.SetIterationTime(median);
        benchState.counters["blocks"] = static_cast<double>(receiver.GapSeconds.size());
        benchState.counters["median_us"] = median * 1e6;
        benchState.counters["p99_us"] = p99 * 1e6;
        benchState.counters["max_us"] = Quantile(receiver.GapSeconds, 1.0) * 1e6;
        // For example, a median of 0.5 ms over a block of 46.4 ms gives about 1.08 percent.
        benchState.counters["median_pct_of_block"] = 100 * median / BlockSeconds;
        benchState.counters["p99_pct_of_block"] = 100 * p99 / BlockSeconds;
        benchState.counters["blocks_per_s"] = window.ReportRate();
    }
}
BENCHMARK(BM_CaptureRequeueGap)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessarine

// The offscreen platform is forced unless the caller chose one, so the chart needs no display.
// QApplication takes its own options out of argc and argv before the benchmark library parses the
// rest.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The GUI thread's work for one block in the colour-music mode, on the real
// window (offscreen): the block's notice, the analysis, the chart, the level
// bars and overload panels, the report to a stand-in lamp on the scripted HID
// bus, and the event loop run until every repaint the block asked for is
// done. A scripted wave input brings a tone that wanders through the bands,
// so the spectrum, the bars and the panels change from block to block.
//
// Two variants: the chart redrawn whole per block (every layer and the
// background gradient), and the chart's cached layers with only the
// spectrum's layer redrawn.
#include <QApplication>
#include <QEventLoop>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "median_comparison.h"
#include "platform/audio/fake_wave_input.h"
#include "window/fake_lamp_window.h"

namespace tessarine {
namespace {

constexpr int kSampleRate = 22050;
constexpr int kBlocksOfSound = 64;

QApplication& Application() {
    static int argc = 1;
    static char name[] = "tessarine_bench_window";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);  // lives until the program ends
    }();
    return *application;
}

// A tone whose pitch moves from 60 Hz to 3 kHz and back, with a loudness
// that rises and falls: every band lights and goes dark in turn.
std::vector<std::int16_t> WanderingTone() {
    std::vector<std::int16_t> sound(static_cast<std::size_t>(kBlocksOfSound) * BlockLength);
    double phase = 0;
    for (std::size_t k = 0; k < sound.size(); ++k) {
        const double t = static_cast<double>(k) / static_cast<double>(sound.size());
        const double hz = 60 * std::pow(50.0, 1 - std::abs(2 * t - 1));
        phase += 2 * std::numbers::pi * hz / kSampleRate;
        const double loudness = 4000 + 12000 * std::abs(std::sin(7 * std::numbers::pi * t));
        sound[k] = static_cast<std::int16_t>(std::lround(loudness * std::sin(phase)));
    }
    return sound;
}

// Runs the event loop until it finds nothing more to do: the block's notice,
// the chart's queued replot and the repaints they asked for.
void RunUntilIdle() {
    QEventLoop loop;
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!loop.processEvents(QEventLoop::AllEvents)) break;
    }
}

void ModeThreeBlock(benchmark::State& state, bool cachedLayers) {
    Application();
    lamp_test::FakeLampWindow lamp;
    TfrmMain& frmMain = lamp.frmMain();
    auto input = std::make_unique<FakeWaveInput>();
    FakeWaveInput& wave = *input;
    frmMain.Sound().SetWaveInput(std::move(input));
    frmMain.ui().Ch2->setCachedLayers(cachedLayers);
    QTest::mouseClick(frmMain.ui().cmdCmu, Qt::LeftButton);
    RunUntilIdle();

    const std::vector<std::int16_t> sound = WanderingTone();
    const std::size_t firstReports = lamp.Mark();
    std::size_t block = 0;
    for (auto _ : state) {
        const std::span<const std::int16_t> samples(sound.data() + (block % kBlocksOfSound) * BlockLength, BlockLength);
        wave.DeliverSound(samples);
        RunUntilIdle();
        ++block;
    }
    const std::size_t reports = lamp.Mark() - firstReports;
    if (reports != block) state.SkipWithError("not one report per block");
    state.counters["reports/block"] = static_cast<double>(reports) / static_cast<double>(block);
    QTest::mouseClick(frmMain.ui().cmdOff, Qt::LeftButton);
    RunUntilIdle();
}

void BM_ModeThreeBlock_WholeChart(benchmark::State& state) { ModeThreeBlock(state, false); }
void BM_ModeThreeBlock_CachedLayers(benchmark::State& state) { ModeThreeBlock(state, true); }

BENCHMARK(BM_ModeThreeBlock_WholeChart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModeThreeBlock_CachedLayers)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const bool cachedVsWhole =
    bench::CompareMedians("BM_ModeThreeBlock_CachedLayers", "BM_ModeThreeBlock_WholeChart");

}  // namespace
}  // namespace tessarine

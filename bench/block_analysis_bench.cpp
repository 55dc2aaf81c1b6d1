// One analysed block (spectrum stage and channel stage) against one bare
// transform of the same block, and the heap allocations per block.
#include "analysis/channel_stage.h"
#include "analysis/spectrum_stage.h"
#include "fft/real_fft.h"
#include "support/design_state.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Every allocation in the process goes through here, so a block that allocates shows.
std::size_t gAllocations = 0;

void* CountedAllocation(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tessarine {
namespace {

// The chart's points in storage laid out once, as a chart with reserved series would keep them.
class PreallocatedChart : public ChartSink {
public:
    struct Point {
        double x, y;
    };
    std::array<std::array<Point, LastBin + 1>, 2> series{};
    std::array<std::size_t, 2> counts{};
    std::array<bool, 2> active{};

    void ClearPoints(int s) override { counts[static_cast<std::size_t>(s)] = 0; }
    void SetActive(int s, bool value) override { active[static_cast<std::size_t>(s)] = value; }
    void AddPoint(int s, double x, double y) override {
        const auto i = static_cast<std::size_t>(s);
        series[i][counts[i]++ % series[i].size()] = {x, y};
    }
};

class StoringIndicators : public IndicatorSink {
public:
    std::array<std::int64_t, 4> bars{};
    std::array<WinColor, 4> panels{};
    void SetLevelBarPosition(Channel c, std::int64_t p) override { bars[static_cast<std::size_t>(c)] = p; }
    void SetOverloadPanelColor(Channel c, WinColor color) override { panels[static_cast<std::size_t>(c)] = color; }
};

// Two blocks of a chord with noise, alternated so the decay keeps working.
std::array<std::vector<std::int16_t>, 2> Blocks() {
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0, 300);
    std::array<std::vector<std::int16_t>, 2> blocks;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        blocks[b].resize(BlockLength);
        const double scale = b == 0 ? 1.0 : 0.3;
        for (int k = 0; k < BlockLength; ++k) {
            const double t = k / 22050.0;
            const double v = scale * 6000 *
                                 (std::sin(2 * std::numbers::pi * 100 * t) + std::sin(2 * std::numbers::pi * 1000 * t) +
                                  std::sin(2 * std::numbers::pi * 5000 * t)) +
                             noise(random);
            blocks[b][static_cast<std::size_t>(k)] =
                static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
        }
    }
    return blocks;
}

using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

void BM_Transform(benchmark::State& state) {
    TRealFFT fft(BlockLength);
    SharedState s = testing::DesignState();
    const auto blocks = Blocks();
    for (int k = 0; k < BlockLength; ++k) {
        s.FFTIn[static_cast<std::size_t>(k)] = blocks[0][static_cast<std::size_t>(k)];
    }
    const std::size_t before = gAllocations;
    for (auto _ : state) {
        fft.Transform(s.FFTOut.data(), s.FFTIn.data());
        benchmark::DoNotOptimize(s.FFTOut.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_block"] =
        benchmark::Counter(static_cast<double>(gAllocations - before), benchmark::Counter::kAvgIterations);
}

// Args: chart type, band value kind, jitter on, decay on. Each iteration times one
// analysed block (the reported time) and, beside it, one bare transform of a
// copy of the same block; on a shared machine the fastest of each, taken
// over the same stretch of time, give the fairest ratio.
void BM_AnalysedBlock(benchmark::State& state) {
    TRealFFT fft(BlockLength);
    SharedState s = testing::DesignState();
    AnalysisSwitches switches;
    switches.ChartType = static_cast<int>(state.range(0));
    switches.BandValueKind = static_cast<int>(state.range(1));
    switches.JitterOn = state.range(2) != 0;
    PreallocatedChart chart;
    StoringIndicators indicators;
    const auto blocks = Blocks();
    std::array<float, BlockLength> bareIn{};
    std::array<float, BlockLength> bareOut{};
    std::copy(blocks[0].begin(), blocks[0].end(), bareIn.begin());

    std::size_t next = 0;
    double fastestBlock = std::numeric_limits<double>::infinity();
    double fastestTransform = std::numeric_limits<double>::infinity();
    std::size_t allocations = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        fft.Transform(bareOut.data(), bareIn.data());
        benchmark::ClobberMemory();
        fastestTransform = std::min(fastestTransform, Nanoseconds(Clock::now() - start));

        const std::size_t before = gAllocations;
        start = Clock::now();
        RunSpectrumStage(s, fft, blocks[next].data(), switches, chart);
        RunChannelStage(s, switches, indicators);
        benchmark::DoNotOptimize(indicators.bars.data());
        benchmark::ClobberMemory();
        const double blockNs = Nanoseconds(Clock::now() - start);
        allocations += gAllocations - before;
        fastestBlock = std::min(fastestBlock, blockNs);
        state.SetIterationTime(blockNs * 1e-9);
        next ^= 1;
    }

    state.counters["allocs_per_block"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["fastest_block_ns"] = fastestBlock;
    state.counters["fastest_transform_ns"] = fastestTransform;
    state.counters["x_transform"] = fastestBlock / fastestTransform;
}

BENCHMARK(BM_Transform);
BENCHMARK(BM_AnalysedBlock)
    ->UseManualTime()
    ->ArgNames({"chart", "kind", "jitter", "decay"})
    ->Args({0, 0, 0, 1})   // the design switches
    ->Args({2, 1, 1, 1})   // both series, band mean, jitter on: the most work per block
    ->Args({0, 0, 0, 0});  // decay off

}  // namespace
}  // namespace tessarine

BENCHMARK_MAIN();

// The 1024-point real transform of every block, timed against FFTW (single
// precision, measured plan) and KissFFT on the same input.
#include "fft/real_fft.h"
#include "median_comparison.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>
#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int BlockLength = 1024;

// One block of 16-bit-range samples, the same for every transform.
const std::vector<float>& SharedInput() {
    static const std::vector<float> input = [] {
        std::mt19937 random(20240611);
        std::uniform_real_distribution<float> sample(-32768.0f, 32767.0f);
        std::vector<float> values(BlockLength);
        for (float& value : values) {
            value = sample(random);
        }
        return values;
    }();
    return input;
}

// The spectrum bins 0..N/2 by TRealFFT, as the reference the others must match.
std::vector<std::complex<double>> ReferenceBins() {
    tessarine::TRealFFT fft(BlockLength);
    std::vector<float> dest(BlockLength);
    fft.Transform(dest.data(), SharedInput().data());
    std::vector<std::complex<double>> bins(BlockLength / 2 + 1);
    for (int m = 0; m <= BlockLength / 2; ++m) {
        const double sine = (m == 0 || m == BlockLength / 2) ? 0.0 : dest[BlockLength / 2 + m];
        bins[m] = {dest[m], -sine};
    }
    return bins;
}

// Marks the benchmark failed unless every bin agrees with TRealFFT, so the
// three really compute the same transform.
template <typename BinAt>
void CheckAgainstReference(benchmark::State& state, BinAt binAt) {
    const auto reference = ReferenceBins();
    // Each of the ten single-precision passes may round every value once, so
    // allow twice 10 * 2^-24 times the sum of |x|.
    double absSum = 0;
    for (float value : SharedInput()) {
        absSum += std::fabs(value);
    }
    const double tolerance = 2 * 10 * std::ldexp(1.0, -24) * absSum;
    for (int m = 0; m <= BlockLength / 2; ++m) {
        if (std::abs(binAt(m) - reference[m]) > tolerance) {
            state.SkipWithError(("bin " + std::to_string(m) + " differs from TRealFFT").c_str());
            return;
        }
    }
}

void BM_RealFFT(benchmark::State& state) {
    tessarine::TRealFFT fft(BlockLength);
    const std::vector<float>& src = SharedInput();
    std::vector<float> dest(BlockLength);
    for (auto _ : state) {
        fft.Transform(dest.data(), src.data());
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
}

struct FftwFree {
    void operator()(void* p) const { fftwf_free(p); }
};
struct FftwPlanDestroy {
    void operator()(fftwf_plan_s* plan) const { fftwf_destroy_plan(plan); }
};

void BM_FFTW(benchmark::State& state) {
    std::unique_ptr<float, FftwFree> in(fftwf_alloc_real(BlockLength));
    std::unique_ptr<fftwf_complex, FftwFree> out(fftwf_alloc_complex(BlockLength / 2 + 1));
    // Measuring overwrites the arrays, so the input goes in after planning.
    std::unique_ptr<fftwf_plan_s, FftwPlanDestroy> plan(
        fftwf_plan_dft_r2c_1d(BlockLength, in.get(), out.get(), FFTW_MEASURE));
    if (!plan) {
        state.SkipWithError("no FFTW plan");
        return;
    }
    const std::vector<float>& src = SharedInput();
    std::copy(src.begin(), src.end(), in.get());
    for (auto _ : state) {
        fftwf_execute(plan.get());
        benchmark::DoNotOptimize(out.get());
        benchmark::ClobberMemory();
    }
    CheckAgainstReference(state, [&](int m) { return std::complex<double>(out.get()[m][0], out.get()[m][1]); });
}

struct KissFree {
    void operator()(kiss_fftr_state* config) const { kiss_fftr_free(config); }
};

void BM_KissFFT(benchmark::State& state) {
    std::unique_ptr<kiss_fftr_state, KissFree> config(kiss_fftr_alloc(BlockLength, 0, nullptr, nullptr));
    if (!config) {
        state.SkipWithError("no KissFFT configuration");
        return;
    }
    const std::vector<float>& src = SharedInput();
    std::vector<kiss_fft_cpx> out(BlockLength / 2 + 1);
    for (auto _ : state) {
        kiss_fftr(config.get(), src.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    CheckAgainstReference(state, [&](int m) { return std::complex<double>(out[m].r, out[m].i); });
}

}  // namespace

BENCHMARK(BM_RealFFT)->Name("RealFFT/1024");
BENCHMARK(BM_KissFFT)->Name("KissFFT/1024");
BENCHMARK(BM_FFTW)->Name("FFTW/1024");

namespace {
[[maybe_unused]] const bool realVsKiss = tessarine::bench::CompareMedians("RealFFT/1024", "KissFFT/1024");
[[maybe_unused]] const bool realVsFftw = tessarine::bench::CompareMedians("RealFFT/1024", "FFTW/1024");
}  // namespace

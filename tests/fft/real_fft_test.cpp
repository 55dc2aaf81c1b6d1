/*
 * Tests TRealFFT, a transform of real samples whose length must be a power of two. Transform(dest,
 * src) fills dest in a packed order: dest[m] for m up to n/2 holds the cosine sum of bin m, and
 * dest[n/2 + m], for m strictly between 0 and n/2, holds its sine sum. Normalize then scales by
 * 1/n. The tests also inspect the bit-reversal and cosine tables and which lengths get a work
 * array.
 */
#include "fft/real_fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace tessarine {
namespace {

// Builds a transform of the input's length and returns its output in a fresh, zero-filled buffer.
std::vector<float> TransformOf(const std::vector<float>& src) {
    TRealFFT fft(static_cast<std::int32_t>(src.size()));
    std::vector<float> dest(src.size(), 0.0f);
    fft.Transform(dest.data(), src.data());
    return dest;
}

TEST(RealFftTest, EightPointWorkedExampleIsExact) {
    const float c = 0.70710677f;
    // An impulse at index 1 gives cos(2πm/8) in entries 0 to 4 and sin(2πm/8) for m = 1, 2, 3 in
    // entries 5 to 7.
    EXPECT_EQ(TransformOf({0, 1, 0, 0, 0, 0, 0, 0}), (std::vector<float>{1, c, 0, -c, -1, c, 1, c}));
}

TEST(RealFftTest, ShortLengthsUseClosedFormulas) {
    EXPECT_EQ(TransformOf({3.5f}), (std::vector<float>{3.5f}));
    EXPECT_EQ(TransformOf({3, 5}), (std::vector<float>{8, -2}));
    // For {1, 2, 3, 4}: the sum is 10, bin 1's cosine sum is 1 - 3 = -2, bin 2's is 1 - 2 + 3 - 4
    // = -2, and bin 1's sine sum is 2 - 4 = -2.
    EXPECT_EQ(TransformOf({1, 2, 3, 4}), (std::vector<float>{10, -2, -2, -2}));

    TRealFFT one(1), four(4), eight(8);
    EXPECT_FALSE(one.HasWorkArray());
    EXPECT_FALSE(four.HasWorkArray());
    EXPECT_TRUE(eight.HasWorkArray());
    EXPECT_EQ(one.BitReverseTable().GetTable()[0], 0);
    // The cosine table stays empty for lengths 1 and 8 and first holds values at length 16.
    EXPECT_EQ(one.CosineTable().Data(), nullptr);
    EXPECT_EQ(eight.CosineTable().Data(), nullptr);
}

TEST(RealFftTest, RampOfEightGivesNegativeSineSums) {
    const auto dest = TransformOf({1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<float> expected{36, -4, -4, -4, -4, -9.6568546f, -4, -1.6568542f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(dest[i], expected[i], 1e-5) << "index " << i;
    }
}

TEST(RealFftTest, TablesHoldBitReversalAndCosineLevels) {
    TRealFFT fft8(8);
    const std::int32_t* r = fft8.BitReverseTable().GetTable();
    EXPECT_EQ(std::vector<std::int32_t>(r, r + 8), (std::vector<std::int32_t>{0, 4, 2, 6, 1, 5, 3, 7}));

    TRealFFT fft16(16);
    const float* level3 = fft16.CosineTable().GetLevel(3);
    EXPECT_EQ(level3, fft16.CosineTable().Data());
    EXPECT_EQ(std::vector<float>(level3, level3 + 4),
              (std::vector<float>{1.0f, 0.92387950f, 0.70710677f, 0.38268343f}));

    TRealFFT fft1024(1024);
    EXPECT_EQ(fft1024.BitCount(), 10);
    const std::int32_t* r10 = fft1024.BitReverseTable().GetTable();
    // With 10 bits, 1 reverses to 512, 2 to 256, 3 to 768, 4 to 128 and 5 to 640.
    EXPECT_EQ(std::vector<std::int32_t>(r10, r10 + 6), (std::vector<std::int32_t>{0, 512, 256, 768, 128, 640}));
    const TCosineTable& cosines = fft1024.CosineTable();
    // As these checks imply, the levels start at level 3 and lie back to back, with level L
    // holding 2^(L-1) values cos(kπ/2^L). Level 9 therefore starts after 4 + 8 + 16 + 32 + 64 +
    // 128 = 252 values.
    EXPECT_EQ(cosines.GetLevel(9) - cosines.Data(), 252);
    EXPECT_EQ(cosines.GetLevel(9)[128], static_cast<float>(std::cos(128 * std::numbers::pi_v<long double> / 512)));
}

struct ToneCase {
    const char* name;
    double (*sample)(int n);
    int peakIndex;
    float peakValue;
};

class RealFft1024Test : public ::testing::TestWithParam<ToneCase> {};

TEST_P(RealFft1024Test, EnergyLandsInOneEntry) {
    const ToneCase& tone = GetParam();
    std::vector<float> src(1024);
    for (int n = 0; n < 1024; ++n) {
        src[n] = static_cast<float>(tone.sample(n));
    }
    const auto dest = TransformOf(src);
    for (int i = 0; i < 1024; ++i) {
        if (i == tone.peakIndex) {
            EXPECT_NEAR(dest[i], tone.peakValue, 1e-3) << tone.name;
        } else {
            EXPECT_LT(std::fabs(dest[i]), 1e-3) << tone.name << " index " << i;
        }
    }
}

// A pure tone of bin 5 puts n/2 = 512 into cosine entry 5 or sine entry 517. A constant puts 1024
// × 0.25 = 256 at entry 0, and the alternating ±1 puts 1024 into entry 512, the cosine sum of bin
// n/2.
INSTANTIATE_TEST_SUITE_P(
    Tones, RealFft1024Test,
    ::testing::Values(
        ToneCase{"cosine of bin 5", [](int n) { return std::cos(2 * std::numbers::pi * 5 * n / 1024); }, 5, 512},
        ToneCase{"sine of bin 5", [](int n) { return std::sin(2 * std::numbers::pi * 5 * n / 1024); }, 517, 512},
        ToneCase{"constant", [](int) { return 0.25; }, 0, 256},
        ToneCase{"alternating", [](int n) { return n % 2 == 0 ? 1.0 : -1.0; }, 512, 1024}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(RealFftTest, SourceUntouchedAndResultIndependentOfDestination) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> sample(-32768.0f, 32767.0f);
    std::vector<float> src(1024);
    for (float& value : src) {
        value = sample(random);
    }
    const std::vector<float> original = src;

    TRealFFT fft(1024);
    std::vector<float> first(1024, 0.0f);
    // The second destination starts as NaN, so equal outputs show that the result does not depend
    // on what dest held beforehand.
    std::vector<float> second(1024, std::nanf(""));
    fft.Transform(first.data(), src.data());
    fft.Transform(second.data(), src.data());

    EXPECT_EQ(src, original);
    EXPECT_EQ(first, second);
}

// Compared with a plain DFT in long double on random input in [-1, 1]. Each of
// the ten passes rounds every value once to float, so an entry's error stays
// within about 10 * 2^-24 times the sum of |x| (about 512 here); the bound asserted,
// 2 * 10 * 2^-24 * sum|x|, leaves room for the products' roundings.
TEST(RealFftTest, MatchesPlainDftOnRandomInput) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    const int n = 1024;
    std::vector<float> src(n);
    long double absSum = 0;
    for (float& value : src) {
        value = sample(random);
        absSum += std::fabs(value);
    }
    const auto dest = TransformOf(src);

    const long double bound = 2 * 10 * std::ldexp(1.0L, -24) * absSum;
    const long double twoPi = 2 * std::numbers::pi_v<long double>;
    for (int m = 0; m <= n / 2; ++m) {
        long double cosSum = 0, sinSum = 0;
        for (int t = 0; t < n; ++t) {
            // Taking m·t modulo n first keeps each angle below 2π, so cos and sin get small
            // arguments.
            const long double angle = twoPi * ((static_cast<long long>(m) * t) % n) / n;
            cosSum += src[t] * std::cos(angle);
            sinSum += src[t] * std::sin(angle);
        }
        EXPECT_LE(std::fabs(dest[m] - cosSum), bound) << "real part of bin " << m;
        // Bins 0 and n/2 have no sine entry: their sine sums are zero, and the slot dest[n/2]
        // holds the cosine sum of bin n/2.
        if (m > 0 && m < n / 2) {
            EXPECT_LE(std::fabs(dest[n / 2 + m] - sinSum), bound) << "sine sum of bin " << m;
        }
    }
}

TEST(RealFftTest, NormalizeScalesByExactlyOneOverN) {
    TRealFFT fft(1024);
    std::vector<float> src(1024, 1.0f);
    std::vector<float> dest(1024);
    fft.Transform(dest.data(), src.data());
    fft.Normalize(dest.data());
    EXPECT_EQ(dest[0], 1.0f);
    for (int i = 1; i < 1024; ++i) {
        EXPECT_EQ(dest[i], 0.0f) << i;
    }

    std::vector<float> values{3.0f, -1.5f, 1e-3f, 7.0f, 0.0f, 2.0f, 1.0f, -8.0f};
    TRealFFT fft8(8);
    fft8.Normalize(values.data());
    // Dividing these floats by 8 is exact, 1e-3f / 8 included, so exact equality holds.
    EXPECT_EQ(values, (std::vector<float>{0.375f, -0.1875f, 1e-3f / 8, 0.875f, 0.0f, 0.25f, 0.125f, -1.0f}));
}

TEST(RealFftTest, RefusesLengthsThatAreNotPowersOfTwo) {
    // Zero is rejected like 12, as not a power of two.
    EXPECT_THROW(TRealFFT(0), std::invalid_argument);
    EXPECT_THROW(TRealFFT(12), std::invalid_argument);
}

}  // namespace
}  // namespace tessarine
